// The self-translation dialog: a user makes a new translation or edits an existing one in a
// two-column grid (base text, translation), saves it into the user's language folder and may send
// it to the maker.
#pragma once

#include "services/self_translation.h"
#include "services/translator.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfmSelfTranslate : public QDialog, public ITranslatable {
public:
    explicit TfmSelfTranslate(QWidget* parent = nullptr);
    ~TfmSelfTranslate() override;

    // Shows the dialog modally; the language saved, else aLanguage.
    static QString ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                     const QString& AppVersion, const QString& aUrlHome);
    static bool SendLanguageFile(const QString& aLanguage, const QString& aFileName,
                                 const QString& AppInternalName, const QString& AppVersion,
                                 const QString& aUrlHome);
    // The language id of the selected entry; empty when none is selected.
    static QString GetSelectedLanguage(const QComboBox* cb);

    // ITranslatable
    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfTranslate"); }
    void PostTranslate() override {}

    // The save dialog of the second and later save passes; tests script it.
    void SetSaveFileProvider(TSaveFileProvider provider) { FSaveFileProvider = std::move(provider); }
    const TTranslationGrid& Grid() const { return FGrid; }
    QString SelectedLanguage() const;
    QString BaseLanguage() const;

    QString UrlHome;
    QString AppName;
    QString AppVer;

    // Handlers, named after their controls.
    void btLoadClick();
    void btSaveClick();
    void cbExistingLanguageLocaleChange();
    void rbCreateNewTranslationClick();
    void rbEditExistingTranslationClick();
    void listTranslationSetEditText(int row, const QString& value);

private:
    void CreateControls();
    void ConnectHandlers();
    void FillExistingLanguages();
    void FillAllLanguages();
    void LoadTranslationGrid(const QString& base, const QString& target);
    void ShowBasedOnControls(bool show);
    void ShowGrid();
    void UpdateButtons();

    QRadioButton* rbCreateNewTranslation = nullptr;
    QRadioButton* rbEditExistingTranslation = nullptr;
    QLabel* laBasedOn = nullptr;
    QComboBox* cbLanguageLocale = nullptr;
    QComboBox* cbExistingLanguageLocale = nullptr;
    QPushButton* btLoad = nullptr;
    QLabel* laStep3 = nullptr;
    QPushButton* btSave = nullptr;
    QTableWidget* listTranslation = nullptr;

    TTranslationGrid FGrid;
    TSaveFileProvider FSaveFileProvider;
    bool FShowingGrid = false;
};
