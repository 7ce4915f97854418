/*
 * Builds the update-offer dialog and runs the update from within it. ShowUpdate constructs the
 * dialog and Prepare fills the offer line, the description and the link. exec returns 1 when the
 * proceed procedure started, 2 for Later or closing, and 3 on failure. During the update the
 * proceed procedure gets progress, cancel-check and failure callbacks, each of which pumps events
 * so a Later click can be seen. The offer template is shared by the whole process, so a translated
 * text persists for later dialogs until the state reset restores the default.
 */
#include "services/forms/form_selfupdate.h"

#include "platform/ProcessState.h"
#include "services/utils.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDefaultOffer = QStringLiteral("New version %s is available!");

// Process-wide template, set by key 31002; ResetOfferText, registered below, puts the default
// back.
QString& OfferText() {
    static QString text = kDefaultOffer;
    return text;
}

void ResetOfferText() {
    OfferText() = kDefaultOffer;
}
const StateResetRegistrar g_reset(&ResetOfferText);

QLabel* PlainLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // texts from the network are never markup
    return label;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

void SetBold(QLabel* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

TfmSelfUpdate::TfmSelfUpdate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmSelfUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));
    laVersion = PlainLabel("laVersion", QString(), this);
    SetBold(laVersion, true);
    laDescription = PlainLabel("laDescription", QStringLiteral("Additional details:"), this);
    meDescription = new QPlainTextEdit(this);
    meDescription->setObjectName(QStringLiteral("meDescription"));
    meDescription->setReadOnly(true);
    meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    www = PlainLabel("www", QString(), this);
    QFont linkFont = www->font();
    linkFont.setUnderline(true);
    www->setFont(linkFont);
    www->setCursor(Qt::PointingHandCursor);
    // Hovering bolds the label and a left-button release opens the link; see eventFilter.
    www->installEventFilter(this);
    btUpdate = Button("btUpdate", QStringLiteral("Update Now"), this);
    btUpdate->setDefault(true);
    btLater = Button("btLater", QStringLiteral("Later"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(btUpdate);
    buttons->addWidget(btLater);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laVersion);
    layout->addWidget(laDescription);
    layout->addWidget(meDescription, 1);
    layout->addWidget(www);
    layout->addLayout(buttons);
    resize(460, 300);

    connect(btUpdate, &QPushButton::clicked, this, [this] { btUpdateClick(); });
    connect(btLater, &QPushButton::clicked, this, [this] { btLaterClick(); });
    // Runs after every widget exists, since Translate writes to them and calls ShowOffer.
    Translator().Translate(this);
}

TfmSelfUpdate::~TfmSelfUpdate() {
    Translator().RemoveForm(this);
}

int TfmSelfUpdate::ShowUpdate(const QString& aVersion, const QString& Description,
                              const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                              const QString& ProductURL, bool IsUpgrade) {
    (void)IsUpgrade; // this product offers updates only
    TfmSelfUpdate dialog(QApplication::activeWindow());
    dialog.Prepare(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL);
    // Returns the dialog's result code: 1, 2 or 3, as set by done.
    return dialog.exec();
}

void TfmSelfUpdate::Prepare(const QString& aVersion, const QString& Description,
                            const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                            const QString& ProductURL) {
    www->setText(ProductURLLabel);
    // The tooltip keeps the address that wwwClick opens; the label shows only its caption.
    www->setToolTip(ProductURL);
    FVersion = aVersion;
    ShowOffer();
    meDescription->setPlainText(Description);
    // Stored, not called; the update starts only from btUpdateClick.
    ProceedProc = aProceedProc;
}

void TfmSelfUpdate::ShowOffer() {
    // The template's placeholder receives FVersion. On a translation before Prepare, FVersion is
    // still empty, and Prepare repeats this call.
    laVersion->setText(FillPlaceholder(OfferTemplate(), FVersion));
}

void TfmSelfUpdate::Translate(quint16 iKey, const QString& value) {
    switch (iKey) {
    case 31001:
        setWindowTitle(value);
        break;
    case 31002:
        SetOfferTemplate(value);
        // Redraws at once so a new template shows without another Prepare.
        ShowOffer();
        break;
    case 31003:
        laDescription->setText(value);
        break;
    case 31004:
        btUpdate->setText(value);
        break;
    case 31005:
        btLater->setText(value);
        break;
    default:
        break; // 31006 and 31007 have no visible target
    }
}

QString TfmSelfUpdate::OfferTemplate() {
    return OfferText();
}

void TfmSelfUpdate::SetOfferTemplate(const QString& text) {
    OfferText() = text;
}

void TfmSelfUpdate::btUpdateClick() {
    // Disabled first so a second click cannot start the procedure again while it runs.
    btUpdate->setEnabled(false);
    if (!ProceedProc) return Failure();
    const bool started = ProceedProc([this](int position) { ProgressStatus(position); },
                                     [this] { return CheckForCancel(); }, [this] { Failure(); });
    // When the procedure reports no start, the dialog stays open unless a callback has already
    // closed it.
    if (started) done(1);
}

void TfmSelfUpdate::btLaterClick() {
    done(2);
    // Events are pumped so that a running update loop sees the new result through CheckForCancel.
    QCoreApplication::processEvents();
}

void TfmSelfUpdate::reject() {
    // Escape and the close button act as Later and give result 2.
    btLaterClick();
}

bool TfmSelfUpdate::CheckForCancel() {
    QCoreApplication::processEvents();
    // True once Later has set the result to 2 while the update was running.
    return result() == 2;
}

void TfmSelfUpdate::Failure() {
    QCoreApplication::processEvents();
    done(3);
}

void TfmSelfUpdate::ProgressStatus(int aPosition) {
    if (ProgressBar1->isHidden()) ProgressBar1->setVisible(true);
    // The value is set only when it changes; the bar's range is 0 to 100.
    if (ProgressBar1->value() != aPosition) ProgressBar1->setValue(aPosition);
    QCoreApplication::processEvents();
}

void TfmSelfUpdate::wwwClick() {
    OpenURL(www->toolTip().isEmpty() ? www->text() : www->toolTip());
}

bool TfmSelfUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == www) {
        if (event->type() == QEvent::Enter) SetBold(www, true);
        if (event->type() == QEvent::Leave) SetBold(www, false);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            wwwClick();
    }
    return QDialog::eventFilter(watched, event);
}

void InstallSelfUpdateDialog() {
    // Registers ShowUpdate as the show-update handler.
    SetShowUpdateHandler(&TfmSelfUpdate::ShowUpdate);
}
