#include "services/forms/form_about.h"

#include "platform/Clock.h"
#include "platform/http/Http.h"
#include "services/forms/MainIcon.h"
#include "services/utils.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Labels show plain text, so names and addresses are never read as markup.
QLabel* PlainLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetUnderline(QLabel* label, bool underline) {
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
}

} // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));
    Image1 = PlainLabel("Image1", QString(), this);
    Image1->setAlignment(Qt::AlignCenter);
    laProductName = PlainLabel("laProductName", QString(), this);
    QFont bold = laProductName->font();
    bold.setBold(true);
    laProductName->setFont(bold);
    laVersion = PlainLabel("laVersion", QStringLiteral("Version "), this);
    www = PlainLabel("www", QString(), this);
    www->setFont(bold);
    QPalette blue = www->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    www->setPalette(blue);
    www->setCursor(Qt::PointingHandCursor);
    // The dialog filters this label's events; see eventFilter.
    www->installEventFilter(this);
    laCopyright = PlainLabel("laCopyright", QString(), this);
    laCopyright->setAlignment(Qt::AlignRight | Qt::AlignTop);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(laProductName);
    layout->addWidget(laVersion);
    layout->addWidget(www);
    layout->addWidget(laCopyright);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });
    // Comes last because Translate writes to OKButton, which must exist by this point.
    Translator().Translate(this);
}

TfmAbout::~TfmAbout() {
    Translator().RemoveForm(this);
}

void TfmAbout::Translate(quint16 iKey, const QString& value) {
    switch (iKey) {
    case 33001:
        setWindowTitle(value);
        break;
    case 33002:
        // Only stored here; PostTranslate puts it on screen.
        versionWord_ = value;
        break;
    case 33003:
        OKButton->setText(value);
        break;
    default:
        break;
    }
}

void TfmAbout::PostTranslate() {
    // With the word "Version" and version_ "2.1" the label reads "Version 2.1"; before Prepare,
    // version_ is empty.
    laVersion->setText(versionWord_ + QChar(' ') + version_);
}

void TfmAbout::ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                        int FirstYear) {
    TfmAbout dialog(QApplication::activeWindow());
    dialog.Prepare(ProductName, ProductVersion, ProductURL, FirstYear);
    dialog.exec();
}

void TfmAbout::Prepare(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                       int FirstYear) {
    laProductName->setText(ProductName);
    version_ = ProductVersion;
    PostTranslate();
    www->setText(ProductURL);
    // The tooltip doubles as the store of the full address that wwwClick opens.
    www->setToolTip(LinkAddress(ProductName, ProductVersion, ProductURL));
    laCopyright->setText(GetCopyright(FirstYear));
    Image1->setPixmap(MainIcon().pixmap(48, 48));
}

QString TfmAbout::GetCopyright(int FirstYear) {
    const int thisYear = YearOf(Clock::Now());
    // When FirstYear equals the current year a single number is shown; otherwise the first and
    // current years are joined by a hyphen.
    const QString years = FirstYear == thisYear ? QString::number(FirstYear)
                                                : QStringLiteral("%1-%2").arg(FirstYear).arg(thisYear);
    return QStringLiteral("Copyright \u00A9 %1 Brindlecot").arg(years);
}

QString TfmAbout::LinkAddress(const QString& ProductName, const QString& ProductVersion,
                              const QString& ProductURL) {
    QString link = Http::AddQueryValue(ProductURL, QStringLiteral("utm_source"), QStringLiteral("app-linux"));
    link = Http::AddQueryValue(link, QStringLiteral("utm_campaign"), QStringLiteral("about"));
    // Keys are added in a fixed order, each onto the result of the previous call. The medium value
    // is the name and version joined by a hyphen, for example "Editor-2.1".
    return Http::AddQueryValue(link, QStringLiteral("utm_medium"), ProductName + QChar('-') + ProductVersion);
}

void TfmAbout::wwwClick() {
    // Falls back to the visible text when no address was stored in the tooltip.
    OpenURL(www->toolTip().isEmpty() ? www->text() : www->toolTip());
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == www) {
        if (event->type() == QEvent::Enter) SetUnderline(www, true);
        if (event->type() == QEvent::Leave) SetUnderline(www, false);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            wwwClick();
    }
    // Events are passed on in every case, so the label still handles them normally.
    return QDialog::eventFilter(watched, event);
}
