// The look every window gets at start-up: Qt's own dialogs in Russian, and a drop-down list's
// item too long for its field shown whole as the tooltip.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include "platform/interface_look.h"

namespace {

TEST(InterfaceLook, QtsOwnDialogsSpeakRussian) {
    // test_main installs the translation as the program's start-up does.
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"))
        << "qtbase_ru.qm missing? tools/install_deps.sh installs qt6-translations-l10n";
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("Перейти к:"));
}

TEST(InterfaceLook, AnItemTooLongForItsFieldIsItsTooltip) {
    const QString longest = QStringLiteral("ПЕРЕХОД В ДРУГУЮ ГРУППУ ПРИОРИТЕТОВ");
    QComboBox combo;
    combo.setFixedSize(161, 21);
    combo.addItems({QStringLiteral("И"), longest});
    combo.show();
    // True when a tooltip answered the request.
    const auto askForTooltip = [&combo] {
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), combo.mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(&combo, &help);
        return help.isAccepted();
    };

    combo.setCurrentIndex(1);
    EXPECT_TRUE(askForTooltip());
    EXPECT_EQ(QToolTip::text(), longest);
    QToolTip::hideText();

    combo.setCurrentIndex(0);  // fits: no tooltip
    EXPECT_FALSE(askForTooltip());
}

TEST(InterfaceLook, FormsUseTheInterfaceFont) {
    QLabel label;
    EXPECT_EQ(label.font().family(), QString::fromLatin1(kInterfaceFontFamily));
    EXPECT_EQ(label.font().pointSize(), kInterfacePointSize);
}

}  // namespace
