// The converter's main window: a file box on top, the input settings on the left, the
// transaction list, the source text and the renaming grids in the centre, the output settings
// and the account mapping on the right. The window draws and binds; what it shows and what its
// commands do is decided by the logic in src/ui.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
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
class QVBoxLayout;
class QWidget;
class TTransactionTableModel;
class TWindowRows;

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and opens the files named in `args` (the program's arguments without
    // the program itself).
    explicit TfmMain(const QStringList& args = {}, QWidget* parent = nullptr);
    ~TfmMain() override;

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
    QTableWidget* CSVView = nullptr;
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
    QAction* mnExit = nullptr;
    QMenu* mnEdit = nullptr;
    QMenu* mnLanguage = nullptr;
    QAction* mnAddEditTranslation = nullptr;
    QAction* Submitselectedtranslation1 = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;

    // Handlers, named as the window's design names them.
    void btReadFileClick();
    void btSaveClick();
    void edFileNameKeyPress();
    void SelectedCheckClick(int tag);
    void lvImportItemDblClick(int row);
    void lvImportItemSelectionsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    void ConnectHandlers();
    void ApplyDesignSizes();

    void OpenFiles(const QStringList& names);
    void RefreshViews();
    QList<int> SelectedRows() const;

    std::unique_ptr<TWindowRows> rows_;
    TTransactionTableModel* model_ = nullptr;
    QSplitter* columns_ = nullptr;
};
