// Hovering a link highlights every pin, stub and datapath row of it, in both modes and at
// every zoom of either pane.
#include <gtest/gtest.h>

#include "app/link_hover.h"
#include "app/zoom_controller.h"
#include "tests/support/image_mouse.h"
#include "tests/support/window_fixture.h"

namespace {

class LinkHoverTest : public WindowFixture {
protected:
    // Inverters in columns 0 and 2 on link A (the first's output, the second's input), link B
    // on the second's output; y2 bound to A, y5 to B.
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow();
        CircuitElement& first = placeInverter(0, 100);
        CircuitElement& second = placeInverter(2, 100);
        a = addLink("A");
        b = addLink("B");
        first.outputLinks[0] = a;
        second.inputLinks[0] = a;
        second.outputLinks[0] = b;
        state->microOperations[1].link = a;
        state->microOperations[4].link = b;
        window->parts().redrawSchematic();
        window->parts().drawDatapathView();
    }
    // The stub of the second inverter's input, near the column border, and y2's link line.
    QRgb secondInputStub() { return window->parts().image1().image().pixel(columnX(2) - 50, 110); }
    QRgb y2LinkLine() { return window->parts().image2().image().pixel(10, 15 * 1 + 25); }
    QRgb y5LinkLine() { return window->parts().image2().image().pixel(10, 15 * 4 + 25); }

    std::int16_t a = -1, b = -1;
};

}  // namespace

TEST_F(LinkHoverTest, APinOrARowLightsTheWholeLinkInBothPanes) {
    struct Case {
        bool runMode;
        int percent;
        bool fromDatapath;  // hover y2's row instead of the first inverter's output stub
    };
    const Case cases[] = {{false, 100, false}, {false, 200, true}, {true, 300, false}, {true, 150, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.runMode ? "run " : "setup ") << c.percent
                                        << (c.fromDatapath ? " row" : " pin"));
        if (button("SpeedButton7")->isChecked() != c.runMode) button("SpeedButton7")->click();
        window->parts().zoom().setPercent(ZoomController::Pane::Schematic, c.percent);
        window->parts().zoom().setPercent(ZoomController::Pane::RightPane, c.percent);
        EXPECT_NE(secondInputStub(), canvas_colors::kHighlight);
        if (c.fromDatapath)
            image_mouse::send(window->parts().image2(), QEvent::MouseMove, 10, 15 * 1 + 25);
        else
            image_mouse::send(window->parts().image1(), QEvent::MouseMove, columnX(0) + 45, 110);
        EXPECT_EQ(secondInputStub(), canvas_colors::kHighlight);
        EXPECT_EQ(y2LinkLine(), canvas_colors::kHighlight);
        EXPECT_NE(y5LinkLine(), canvas_colors::kHighlight);
        if (c.runMode) {
            button("BitBtn2")->click();  // the pulse redraws both panes: the highlight stays
            EXPECT_EQ(secondInputStub(), canvas_colors::kHighlight);
            EXPECT_EQ(y2LinkLine(), canvas_colors::kHighlight);
        }
        // Off every pin the highlight goes.
        image_mouse::send(window->parts().image1(), QEvent::MouseMove, columnX(1), 400);
        EXPECT_NE(secondInputStub(), canvas_colors::kHighlight);
        EXPECT_NE(y2LinkLine(), canvas_colors::kHighlight);
    }
}
