/*
 * Drives the self-translation form end to end in a German locale. The locale environment is
 * replaced before the translator is asked for its language, and a temporary directory is added as
 * the user's translation folder. The form is then created, edited, loaded and saved through its
 * widgets. Child finds a widget by name and records a failure when it is missing, and RowOfKey
 * finds a grid row by the text in its first column. The message box handler and the save provider
 * are scripted, so no dialog waits for a user.
 */
#include "services/forms/form_selftranslate.h"
#include "services/utils.h"
#include "support/QtApplication.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::Application;
using testsupport::ReadAll;

namespace {

template <typename T>
T* Child(QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Returns -1 when no row's first cell matches, so callers assert on the result before they index
// with it.
int RowOfKey(QTableWidget* grid, const QString& original) {
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text() == original) return row;
    return -1;
}

} // namespace

TEST(TfmSelfTranslate, EditLoadAndSaveInTheUsersFolder) {
    Application();
    TLocaleEnvironment env;
    // Only LANG is set, to a German UTF-8 locale, and every other variable reads as empty, so the
    // translator settles on "de".
    env.variable = [](const char* name) {
        return QString::fromLatin1(name) == "LANG" ? "de_DE.UTF-8" : QString();
    };
    env.installedLocales = [] { return QStringList{"de_DE", "en_US", "fr_FR"}; };
    SetLocaleEnvironment(env);
    QTemporaryDir user;
    // The folder is added before the form is built, so the save below writes into it.
    TranslatorAddPath(user.path());
    ASSERT_EQ(Translator().Language(), "de");

    TfmSelfTranslate form;
    EXPECT_TRUE(Translator().IsRegistered(&form));
    // Translated on creation, in German.
    EXPECT_EQ(form.windowTitle(), "Übersetzen Sie selbst! (Vielen Dank im Voraus!)");
    EXPECT_EQ(Child<QPushButton>(form, "btSave")->text(), "Speichern");
    auto* grid = Child<QTableWidget>(form, "listTranslation");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Übersetzung");
    for (const char* name : {"rbCreateNewTranslation", "rbEditExistingTranslation", "laBasedOn", "laStep3"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;

    // Create mode: the user's language de-de is new, based on German; the header row is read-only.
    auto* all = Child<QComboBox>(form, "cbLanguageLocale");
    auto* existing = Child<QComboBox>(form, "cbExistingLanguageLocale");
    // The selected language is the user's locale in lower case with a hyphen, and the base
    // language is its language part alone.
    EXPECT_EQ(form.SelectedLanguage(), "de-de");
    EXPECT_EQ(form.BaseLanguage(), "de");
    ASSERT_GT(grid->rowCount(), 100);
    EXPECT_EQ(grid->item(0, 0)->text(), "[TfmMain]");
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    const int browse = RowOfKey(grid, "Durchsuchen");
    ASSERT_GE(browse, 0);

    // An edit survives another base language; Load replaces it.
    grid->item(browse, 1)->setText("Blättern");
    // The edit marks the grid dirty, and choosing another existing language does not reload the
    // rows, so the edited text stays visible.
    EXPECT_TRUE(form.Grid().Dirty());
    existing->setCurrentIndex(existing->findData("en"));
    EXPECT_EQ(grid->item(browse, 1)->text(), "Blättern");
    // Load replaces the rows with the chosen English translation, so the edited cell shows the
    // English text again.
    Child<QPushButton>(form, "btLoad")->click();
    EXPECT_EQ(grid->item(RowOfKey(grid, "Browse"), 1)->text(), "Browse");
    grid->item(RowOfKey(grid, "Browse"), 1)->setText("Blättern");

    // No language chosen: nothing to load or save.
    all->setCurrentIndex(-1);
    EXPECT_FALSE(Child<QPushButton>(form, "btSave")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(form, "btLoad")->isEnabled());
    all->setCurrentIndex(all->findData("de-de"));
    EXPECT_TRUE(Child<QPushButton>(form, "btSave")->isEnabled());

    // Save writes de-de.lng into the user's folder; declining the send question closes with 1.
    SetMsgBoxHandler([](const QString&, int, const QString&) { return IDNO; });
    form.SetSaveFileProvider([](const QString&, QString&) { return false; });
    Child<QPushButton>(form, "btSave")->click();
    SetMsgBoxHandler({});
    EXPECT_EQ(form.result(), 1);
    const QByteArray saved = ReadAll(user.path() + "/de-de.lng");
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF[TfmMain]\n"));
    // Key 10003 holds the text edited above, written in the key = value form.
    EXPECT_TRUE(saved.contains("\n10003 = Bl\xC3\xA4ttern\n"));

    // Edit mode hides the new-language controls and edits the chosen existing translation.
    form.show();
    Child<QRadioButton>(form, "rbEditExistingTranslation")->click();
    EXPECT_FALSE(all->isVisible());
    EXPECT_FALSE(Child<QLabel>(form, "laBasedOn")->isVisible());
    // In edit mode the selected language comes from the existing-translation list, which was set
    // to "en" above.
    EXPECT_EQ(form.SelectedLanguage(), "en");
}
