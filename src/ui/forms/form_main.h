// The converter's main window: a file box on top, the input settings on the left, the
// transaction list, the source text and the renaming grids in the centre, the output settings
// and the account mapping on the right. The window draws the values of its logic
// (TMainDocument) and hands every command to it; it decides nothing itself.
#pragma once

#include "services/translator.h"
#include "ui/MainDocument.h"
#include "ui/forms/QtWindowHost.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;
class TDocumentRows;
class TTransactionTableModel;
class TSourceRowsModel;

class TfmMain : public QMainWindow, public ITranslatable {
    Q_OBJECT
public:
    // Builds the window and runs the set-up, which opens the files named in `args` (the
    // program's arguments without the program itself). `host` answers for the person; the
    // window's own Qt dialogs when none is given.
    explicit TfmMain(const QStringList& args = {}, std::unique_ptr<TQtWindowHost> host = {},
                     QWidget* parent = nullptr);
    ~TfmMain() override;

    TMainDocument& Document() { return doc_; }
    TQtWindowHost& Host() { return *host_; }
    // True while a command of the logic runs (a load pumps events meanwhile).
    bool Busy() const { return busy_ > 0; }

    // Top bar
    QLineEdit* edFileName = nullptr;
    QPushButton* btReadFile = nullptr;
    // Left column
    QWidget* paLeftContainer = nullptr;
    QScrollArea* paInput = nullptr;
    QGroupBox* paInputDateFormat = nullptr;
    QLabel* laCSVDateFormat = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QLabel* laDefaultYear = nullptr;
    QSpinBox* edYear = nullptr;
    QGroupBox* paPDFParser = nullptr;
    QLabel* laPDFLibrary = nullptr;
    QComboBox* PDFLibrary = nullptr;
    QGroupBox* paSwitchPayeeMemo = nullptr;
    QCheckBox* SwitchPayeeMemo = nullptr;
    QWidget* paHelp = nullptr;
    QLabel* laHelpHint = nullptr;
    QPushButton* btHint = nullptr;
    // Centre
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    QTableView* lvImport = nullptr;
    QWidget* SelectedPanel = nullptr;
    QPushButton* SelectedCheck = nullptr;
    QPushButton* SelectedUncheck = nullptr;
    QPushButton* SelectedChangeSign = nullptr;
    QLabel* laShowDates = nullptr;
    QComboBox* ShowDates = nullptr;
    QPushButton* btSave = nullptr;
    QWidget* tsSource = nullptr;
    QTabWidget* pcSource = nullptr;
    QWidget* tsSourceTableView = nullptr;
    QTableView* CSVView = nullptr;
    // The delimited-text road, hidden as the window hides it.
    QWidget* paCSVProfile = nullptr;
    QComboBox* cbProfiles = nullptr;
    QPushButton* btReviewMapping = nullptr;
    QWidget* tsSourceRawView = nullptr;
    QPlainTextEdit* meFileSource = nullptr;
    QWidget* tsPayeeMapping = nullptr;
    QTableWidget* PayeeMapping = nullptr;
    QTableWidget* PayeeCategoryMapping = nullptr;
    QTableWidget* CategoryMapping = nullptr;
    QLabel* laMappingForms = nullptr;
    // Right column
    QWidget* paOutputContainer = nullptr;
    QScrollArea* paOutputBox = nullptr;
    QGroupBox* paTarget = nullptr;
    QLabel* laTarget1 = nullptr;
    QComboBox* cbTarget = nullptr;
    QWidget* paAccountMapping = nullptr;
    QGroupBox* paINTUBID = nullptr;
    QComboBox* edINTUBID = nullptr;
    QPushButton* btLookUpINTUBID = nullptr;
    QPushButton* btSetUSINTUBID = nullptr;
    QPushButton* btSetCanadaINTUBID = nullptr;
    QGroupBox* paOutputOFX = nullptr;
    QLabel* laOFXDefaultCurrency = nullptr;
    QComboBox* edOFXCurrency = nullptr;
    QCheckBox* ForceCurrency = nullptr;
    QLabel* laBalance = nullptr;
    QDoubleSpinBox* edOFXBalance = nullptr;
    QLabel* laOFXBankID = nullptr;
    QComboBox* edOFXBankID = nullptr;
    QLabel* laOFXBranchID = nullptr;
    QComboBox* cbBranchID = nullptr;
    QLabel* laOFXEncoding = nullptr;
    QComboBox* cbOFXOutputEncoding = nullptr;
    QCheckBox* ckDeterministicReference = nullptr;
    QCheckBox* DuplicateMemoPayee = nullptr;
    QCheckBox* AllowEmptyName = nullptr;
    QGroupBox* paOutputExtras = nullptr;
    QCheckBox* ckOpenAfterSave = nullptr;
    // Menus
    QMenu* mnFile = nullptr;
    QAction* mnLoad = nullptr;
    QAction* mnSave = nullptr;
    QAction* OpenMappingFolder1 = nullptr;
    QAction* ConvertExcelwithIIFlayouttoIIFformat1 = nullptr;
    QAction* mnExit = nullptr;
    QMenu* mnEdit = nullptr;
    QMenu* mnLanguage = nullptr;
    QAction* mnAddEditTranslation = nullptr;
    QAction* Submitselectedtranslation1 = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;

    // ITranslatable: the logic takes the texts, the window draws them after each pass.
    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    // Rebuilds the Language menu from the available translations (each time it opens).
    void mnLanguageClick();
    // The tooltip text of the control named `name`, which also fills the help panel.
    QString HintFor(const QString& name);
    // The first idle event after the set-up.
    void ApplicationEventsIdle();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUp(const QStringList& args);
    void JoinTranslator();
    // Layout
    void BuildMenus();
    QWidget* BuildTopBar();
    QWidget* BuildLeftColumn();
    QWidget* BuildInputGroups();
    QWidget* BuildHelpPanel();
    QWidget* BuildCentre();
    QWidget* BuildGridTab();
    QWidget* BuildSourceTab();
    QWidget* BuildMappingTab();
    QWidget* BuildRightColumn();
    QGroupBox* BuildTargetGroup();
    QGroupBox* BuildINTUBIDGroup();
    QGroupBox* BuildOutputOFXGroup();
    QGroupBox* BuildOutputExtrasGroup();
    void ApplyDesignSizes();
    // Binding
    void ConnectHandlers();
    void ConnectInputHandlers();
    void ConnectListHandlers();
    void ConnectOutputHandlers();
    void ConnectMenuHandlers();
    // Runs a command of the logic between reading the widgets and drawing the result. Commands
    // wait (are dropped) while another one runs, and a close asked for meanwhile follows it.
    void Run(const std::function<void()>& command);
    void Pull();
    void PullGrids();
    void Push();
    void PushCombos();
    QString TranslatedText(const QString& name, const QString& english) const;
    QStringList ShownItems(const QString& name, const QStringList& items) const;
    QString AccountCaption(const QString& label) const;
    void PushChecks();
    void PushConvertOffer();
    void PushTexts();
    void PushSourceText();
    void PushCaptions();
    void PushGrids();
    void PushRows();
    void PushSourceRows();
    void PushSelection();
    void PushAccountBoxes();
    void RebuildAccountBoxes();
    void ApplyStoredGeometry();
    void ApplyGridHeights();
    void OnSelectionChanged();
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool ShowHintTooltip(QWidget* widget, QEvent* event);
    bool DeleteGridRows(QTableWidget* grid);
    bool ToggleCurrentRow();

    TMainDocument doc_;
    std::unique_ptr<TQtWindowHost> host_;
    std::unique_ptr<TDocumentRows> rows_;
    TTransactionTableModel* model_ = nullptr;
    QSplitter* columns_ = nullptr;
    QSplitter* gridSplitter_ = nullptr;
    // Set once the user drags a handle between the mapping grids: only then do their heights
    // stand for a choice to store. Until their page is first shown the grids have no real height.
    bool gridHeightsMoved_ = false;
    QList<QAction*> languageItems_;
    QMetaObject::Connection focusWatch_;
    QList<const TParsedAccount*> shownAccounts_;
    QStringList shownHeader_;
    qsizetype shownRowCount_ = -1;
    int shownGeneration_ = -1;
    QString shownSource_;
    TSourceRowsModel* sourceModel_ = nullptr;
    QStringList shownSourceHeader_;
    qsizetype shownSourceRows_ = -1;
    QString shownPage_;
    int busy_ = 0;
    bool pushing_ = false;
    bool closePending_ = false;
};
