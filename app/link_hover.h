#pragma once
// Hovering a link (a pin's stub or name on the schematic, a bound row of the datapath view)
// highlights every stub, name and row of that link in both panes, in both modes. The
// schematic is left alone while a tool draws its own outline on it (placing an element,
// dragging one).
#include <QObject>

class ReviewWindow;

class LinkHover : public QObject {
    Q_OBJECT
public:
    explicit LinkHover(ReviewWindow& window);

    int highlighted() const { return link_; }
    // Highlights `link` (−1: none) at once.
    void highlight(int link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool schematicFree() const;
    void drawAgain();

    ReviewWindow& window_;
    int link_ = -1;
};
