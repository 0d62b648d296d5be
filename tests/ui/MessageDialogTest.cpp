// The caption table of the message box: icon, buttons, default button, and what Escape
// answers.
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "core/Host.h"

namespace kinlet {
namespace {

// The buttons a user can see.
QMessageBox::StandardButtons ShownButtons(const QMessageBox& box) {
    // Buttons hidden from view are left out, so the set holds only the standard buttons a user can
    // press.
    QMessageBox::StandardButtons shown;
    for (QAbstractButton* button : box.buttons())
        if (!button->isHidden()) shown |= box.standardButton(button);
    return shown;
}

// Each caption selects a row: icon, visible buttons, default button and the result Escape gives.
// For "Confirm", Escape answers kDialogCancel even though no Cancel button is shown. The text is
// plain, so "<two>" shows literally and "\r\n" becomes "\n".
TEST(MessageDialogTest, CaptionChoosesIconButtonsAndDefault) {
    struct Case {
        const char* caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        int escape;
    } const cases[] = {
        {"Confirm", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         kDialogCancel},
        {"Cancel", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Yes, kDialogCancel},
        {"Warning", QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, kDialogOK},
        {"Error", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, kDialogOK},
        {"Information", QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, kDialogOK},
        {"Kinlet", QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, kDialogOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QMessageBox box;
        ConfigureMessageBox(box, c.caption, "Line one\r\nLine <two>");
        EXPECT_EQ(box.windowTitle(), c.caption);
        EXPECT_EQ(box.text(), "Line one\nLine <two>");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), c.icon);
        EXPECT_EQ(ShownButtons(box), c.buttons);
        EXPECT_EQ(box.defaultButton(), box.button(c.defaultButton));
        // Before any button or key is pressed, the result reads kDialogNotShown.
        EXPECT_EQ(MessageBoxResult(box), kDialogNotShown);

        box.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        EXPECT_EQ(MessageBoxResult(box), c.escape);
    }
}

// Each case uses a fresh three-button "Cancel" box, so one click's result never carries into the
// next. An "Error" box's Ok gives kDialogOK.
TEST(MessageDialogTest, ButtonsGiveTheirResults) {
    struct Case {
        QMessageBox::StandardButton button;
        int result;
    } const cases[] = {{QMessageBox::Yes, kDialogYes},
                       {QMessageBox::No, kDialogNo},
                       {QMessageBox::Cancel, kDialogCancel}};
    for (const Case& c : cases) {
        QMessageBox box;
        ConfigureMessageBox(box, "Cancel", "Apply them first?");
        box.show();
        box.button(c.button)->click();
        EXPECT_EQ(MessageBoxResult(box), c.result);
    }
    QMessageBox box;
    ConfigureMessageBox(box, "Error", "Could not save");
    box.show();
    box.button(QMessageBox::Ok)->click();
    EXPECT_EQ(MessageBoxResult(box), kDialogOK);
}

} // namespace
} // namespace kinlet
