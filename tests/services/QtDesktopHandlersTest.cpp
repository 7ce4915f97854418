/*
 * Exercises the Qt message box and combo box helpers. CreateMessageBox turns MB_ flag combinations
 * into a QMessageBox's icon, buttons and default button, and MessageBoxAnswer maps what the box
 * returned to an ID answer. After InstallQtDesktopHandlers, Confirm and MsgBox show a real modal
 * box. Each test first calls Application() so that a QApplication exists before any widget is
 * created.
 */
#include "services/forms/QtDesktopHandlers.h"

#include "services/utils.h"
#include "support/QtApplication.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::Application;

TEST(QtDesktopHandlers, BoxFollowsTheFlags) {
    Application();
    struct Case {
        int flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };
    // Without a default-button flag the first button is the default, while MB_DEFBUTTON2 and
    // MB_DEFBUTTON3 pick the second and third button in Ok, Cancel or Yes, No, Cancel order.
    const Case cases[] = {
        {MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
        {MB_ICONQUESTION | MB_YESNO, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes},
        {MB_ICONWARNING | MB_YESNOCANCEL | MB_DEFBUTTON3, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
        {MB_ICONINFORMATION | MB_OKCANCEL | MB_DEFBUTTON2, QMessageBox::Information,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(CreateMessageBox("text", c.flags, "Nimbrell"));
        EXPECT_EQ(box->icon(), c.icon) << c.flags;
        EXPECT_EQ(box->standardButtons(), c.buttons) << c.flags;
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.flags;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Nimbrell"));
        EXPECT_EQ(box->text(), QStringLiteral("text"));
        EXPECT_EQ(MessageBoxAnswer(box.get()), IDCANCEL); // closed without a button
    }
}

TEST(QtDesktopHandlers, BoxShowsMarkupAsPlainText) {
    Application();
    // A server's reply such as "<b>ok</b>" is shown as it came, never rendered.
    std::unique_ptr<QMessageBox> box(
        CreateMessageBox("Received response:\n<b>ok</b>", MB_ICONINFORMATION, ""));
    // Qt's default AutoText would guess that text containing tags is rich text and render it, so
    // the box must be set to PlainText explicitly.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

TEST(QtDesktopHandlers, MsgBoxAnswersTheButtonPressed) {
    Application();
    InstallQtDesktopHandlers();
    // The box is modal, so Confirm blocks in the box's own event loop; the zero-delay timer fires
    // inside that loop, finds the open box and clicks a button, and Confirm returns false for No.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(Confirm("Overwrite?"));
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    // MsgBox returns the ID of the clicked button, here IDYES.
    EXPECT_EQ(MsgBox("Overwrite?", MB_ICONQUESTION | MB_YESNOCANCEL), IDYES);
}

TEST(QtDesktopHandlers, ComboHistory) {
    Application();
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"one", "two"});
    combo.setEditText(" three ");
    // AddComboHistory trims the edit text and inserts it as the first item while leaving the edit
    // text as typed; a text that matches an existing item apart from case ("TWO") adds nothing,
    // and the stored item keeps its own spelling and place.
    AddComboHistory(&combo);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("three"));
    EXPECT_EQ(combo.currentText(), QStringLiteral(" three "));
    combo.setEditText("TWO");
    AddComboHistory(&combo);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("two"));
}
