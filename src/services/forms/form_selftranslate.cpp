/*
 * Builds the self-translation dialog in code and keeps its controls in step with a
 * TTranslationGrid. In create mode the target language comes from the full language list and the
 * base from the existing translations; in edit mode both come from the existing list. Loading
 * fills FGrid from the translator and mirrors it into the table, and edits in the translation
 * column go back into FGrid. Saving hands FGrid to SaveTranslation and closes the dialog with
 * result 1 only when the outcome is Saved.
 */
#include "services/forms/form_selftranslate.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Table columns: the original text on the left and the editable translation on the right.
constexpr int kOriginalColumn = 0;
constexpr int kTranslationColumn = 1;

// Names a widget and returns it, so creation and naming fit in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Each entry carries its language id as item data, which GetSelectedLanguage reads back. Signals
// are blocked so that filling the combo fires no change handler.
void FillCombo(QComboBox* combo, const QList<TLanguageItem>& items, const QString& selected) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const TLanguageItem& item : items)
        combo->addItem(item.Caption, item.Language);
    combo->setCurrentIndex(IndexOfLanguage(items, selected));
}

// Opens a save-mode file dialog that preselects fileName. fileName changes only when the user
// accepts with a file chosen, and the return value tells whether that happened.
bool AskFileNameWithDialog(QWidget* parent, const QString& title, QString& fileName) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().first();
    return true;
}

} // namespace

TfmSelfTranslate::TfmSelfTranslate(QWidget* parent) : QDialog(parent) {
    // Controls must exist before handlers are connected and before the combos, the first load and
    // the translator touch them.
    CreateControls();
    ConnectHandlers();
    FSaveFileProvider = [this](const QString& title, QString& fileName) {
        return AskFileNameWithDialog(this, title, fileName);
    };
    FillExistingLanguages();
    FillAllLanguages();
    // Loads the grid for the initially selected languages; does nothing when none is selected.
    btLoadClick();
    // Registered last so translated texts land on finished controls; the destructor unregisters.
    Translator().Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate() {
    Translator().RemoveForm(this);
}

void TfmSelfTranslate::CreateControls() {
    setObjectName(QStringLiteral("fmSelfTranslate"));
    setWindowTitle(QStringLiteral("Translate yourself! (Thank you in advance!)"));
    rbCreateNewTranslation =
        Named(new QRadioButton(QStringLiteral("Create New Translation")), "rbCreateNewTranslation");
    rbEditExistingTranslation =
        Named(new QRadioButton(QStringLiteral("Edit Existing Translation")), "rbEditExistingTranslation");
    rbCreateNewTranslation->setChecked(true);
    laBasedOn = Named(new QLabel(QStringLiteral("Based on:")), "laBasedOn");
    cbLanguageLocale = Named(new QComboBox, "cbLanguageLocale");
    cbExistingLanguageLocale = Named(new QComboBox, "cbExistingLanguageLocale");
    btLoad = Named(new QPushButton(QStringLiteral("Load")), "btLoad");
    laStep3 = Named(new QLabel(QStringLiteral("Translation:")), "laStep3");
    btSave = Named(new QPushButton(QStringLiteral("Save")), "btSave");
    // Widgets are made without a parent and become children of the dialog when the layout below is
    // set on it.
    listTranslation = Named(new QTableWidget(0, 2), "listTranslation");
    listTranslation->setHorizontalHeaderLabels({QStringLiteral("Original"), QStringLiteral("Translation")});
    listTranslation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listTranslation->verticalHeader()->hide();

    auto* modes = new QHBoxLayout;
    modes->addWidget(rbCreateNewTranslation);
    modes->addWidget(rbEditExistingTranslation);
    modes->addStretch();
    auto* languages = new QHBoxLayout;
    languages->addWidget(cbLanguageLocale, 1);
    languages->addWidget(laBasedOn);
    languages->addWidget(cbExistingLanguageLocale, 1);
    languages->addWidget(btLoad);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(languages);
    layout->addWidget(laStep3);
    layout->addWidget(listTranslation, 1);
    layout->addLayout(bottom);
    resize(720, 520);
}

void TfmSelfTranslate::ConnectHandlers() {
    connect(btLoad, &QPushButton::clicked, this, [this] { btLoadClick(); });
    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this,
            [this] { cbExistingLanguageLocaleChange(); });
    connect(cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this,
            [this] { cbExistingLanguageLocaleChange(); });
    connect(rbCreateNewTranslation, &QRadioButton::clicked, this, [this] { rbCreateNewTranslationClick(); });
    connect(rbEditExistingTranslation, &QRadioButton::clicked, this,
            [this] { rbEditExistingTranslationClick(); });
    // Only edits in the translation column are forwarded, with the row index, and none while
    // ShowGrid is filling the table.
    connect(listTranslation, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!FShowingGrid && item->column() == kTranslationColumn)
            listTranslationSetEditText(item->row(), item->text());
    });
}

// Language lists ----------------------------------------------------------------------------------

void TfmSelfTranslate::FillExistingLanguages() {
    FillCombo(cbExistingLanguageLocale, ExistingLanguageItems(Translator()), Translator().Language());
    UpdateButtons();
}

void TfmSelfTranslate::FillAllLanguages() {
    FillCombo(cbLanguageLocale, AllLanguageItems(), Translator().GetDefaultLanguage());
    UpdateButtons();
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox* cb) {
    // Index -1 means nothing is selected and gives an empty id.
    return cb->currentIndex() < 0 ? QString() : cb->currentData().toString();
}

QString TfmSelfTranslate::SelectedLanguage() const {
    // The radio buttons decide which combo names the target language.
    return GetSelectedLanguage(rbCreateNewTranslation->isChecked() ? cbLanguageLocale
                                                                   : cbExistingLanguageLocale);
}

QString TfmSelfTranslate::BaseLanguage() const {
    return GetSelectedLanguage(cbExistingLanguageLocale);
}

// Handlers ----------------------------------------------------------------------------------------

void TfmSelfTranslate::btLoadClick() {
    // Without a target language nothing is loaded and the grid keeps its rows.
    if (SelectedLanguage().isEmpty()) return;
    LoadTranslationGrid(BaseLanguage(), SelectedLanguage());
}

void TfmSelfTranslate::cbExistingLanguageLocaleChange() {
    UpdateButtons();
    // A changed selection reloads only while the grid holds no unsaved edits, so typed
    // translations survive; otherwise the grid stays until Load is pressed.
    if (!FGrid.Dirty()) btLoadClick();
}

void TfmSelfTranslate::rbCreateNewTranslationClick() {
    // True shows the based-on label and the full-list combo used to pick the new language.
    ShowBasedOnControls(true);
    UpdateButtons();
}

void TfmSelfTranslate::rbEditExistingTranslationClick() {
    ShowBasedOnControls(false);
    UpdateButtons();
}

void TfmSelfTranslate::listTranslationSetEditText(int row, const QString& value) {
    FGrid.SetValue(row, value);
}

void TfmSelfTranslate::btSaveClick() {
    const QString language = SelectedLanguage();
    if (language.isEmpty()) return;
    const auto send = [this, language](const QString& fileName) {
        // The sender passes the saved file's path along with the language and the application's
        // name, version and home address.
        return SendLanguageFile(language, fileName, AppName, AppVer, UrlHome);
    };
    // SaveTranslation asks the provider for a file name when it needs one; any outcome other than
    // Saved keeps the dialog open.
    if (SaveTranslation(FGrid, language, Translator().GetPathToWrite(), FSaveFileProvider, send) ==
        TSaveOutcome::Saved)
        done(1);
}

// Grid --------------------------------------------------------------------------------------------

void TfmSelfTranslate::LoadTranslationGrid(const QString& base, const QString& target) {
    FGrid.LoadTranslationGrid(Translator(), base, target);
    ShowGrid();
}

void TfmSelfTranslate::ShowGrid() {
    // Set for the whole refill so that the itemChanged signals raised by setItem do not write the
    // shown values back into FGrid.
    FShowingGrid = true;
    const QList<TTranslationRow>& rows = FGrid.Rows();
    listTranslation->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const TTranslationRow& row = rows[i];
        // Rows without an original text show their name instead.
        auto* original = new QTableWidgetItem(row.Original.isEmpty() ? row.Name : row.Original);
        original->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* translation = new QTableWidgetItem(row.Value);
        // A section header cannot be edited.
        if (row.ReadOnly) translation->setFlags(Qt::ItemIsEnabled);
        listTranslation->setItem(i, kOriginalColumn, original);
        listTranslation->setItem(i, kTranslationColumn, translation);
    }
    FShowingGrid = false;
}

void TfmSelfTranslate::ShowBasedOnControls(bool show) {
    laBasedOn->setVisible(show);
    cbLanguageLocale->setVisible(show);
}

// Load and Save need a language; without one nothing could be loaded or named.
void TfmSelfTranslate::UpdateButtons() {
    // Returns early while the controls are not yet created.
    if (!btLoad || !rbCreateNewTranslation) return;
    const bool selected = !SelectedLanguage().isEmpty();
    btLoad->setEnabled(selected);
    btSave->setEnabled(selected);
}

// Class operations --------------------------------------------------------------------------------

QString TfmSelfTranslate::ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                            const QString& AppVersion, const QString& aUrlHome) {
    QString result = aLanguage;
    TfmSelfTranslate dialog(QApplication::activeWindow());
    dialog.UrlHome = aUrlHome;
    dialog.AppName = AppInternalName;
    dialog.AppVer = AppVersion;
    // When the current language is the default one, the dialog starts in edit mode. setChecked
    // emits no clicked signal, so the handler is called by hand.
    if (Translator().Language() == Translator().GetDefaultLanguage()) {
        dialog.rbEditExistingTranslation->setChecked(true);
        dialog.rbEditExistingTranslationClick();
    }
    // Only an accepted dialog with a language selected changes the result; otherwise the passed
    // language comes back.
    if (dialog.exec() == 1 && !dialog.SelectedLanguage().isEmpty()) result = dialog.SelectedLanguage();
    return result;
}

bool TfmSelfTranslate::SendLanguageFile(const QString& aLanguage, const QString& aFileName,
                                        const QString& AppInternalName, const QString& AppVersion,
                                        const QString& aUrlHome) {
    // The leading :: calls the free function of the same name rather than this member.
    return ::SendLanguageFile(aLanguage, aFileName, AppInternalName, AppVersion, aUrlHome);
}

// ITranslatable -------------------------------------------------------------------------------------

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value) {
    // Keys that TranslateSelfTranslateText accepts end here; the rest are matched below, and
    // unknown keys are ignored.
    if (TranslateSelfTranslateText(iKey, value)) return;
    switch (iKey) {
    case 32001:
        setWindowTitle(value);
        break;
    case 32002:
        rbCreateNewTranslation->setText(value);
        break;
    case 32003:
        rbEditExistingTranslation->setText(value);
        break;
    case 32005:
        laStep3->setText(value);
        break;
    case 32007:
        btLoad->setText(value);
        break;
    case 32008:
        listTranslation->horizontalHeaderItem(kOriginalColumn)->setText(value);
        break;
    case 32009:
        listTranslation->horizontalHeaderItem(kTranslationColumn)->setText(value);
        break;
    case 32010:
        btSave->setText(value);
        break;
    default:
        break;
    }
}
