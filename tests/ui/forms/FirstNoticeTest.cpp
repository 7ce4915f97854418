/*
 * Checks the first-run notice built by TConverterFirstNotice::Create: its size next to a parent
 * form or alone, its window title, the plain text of its HTML view, and what its two buttons do.
 * Each test first resets process-wide state. Cleanup clears the URL handler that
 * GuideOpensAndOkCloses installs, so the captured addresses reach no later test. The FormsTestHome
 * member keeps every setting in a temporary home for as long as the test object lives.
 */
#include "services/app3.h"
#include "services/utils.h"
#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/converter_firstnotice.h"

#include <QDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <QtTest>
#include <memory>

class FirstNoticeTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetForTest(); }
    void cleanup() { SetOpenURLHandler({}); }

    void SizedFromTheMainForm() {
        QWidget mainForm;
        mainForm.resize(800, 600);
        std::unique_ptr<QDialog> notice(TConverterFirstNotice::Create(&mainForm));
        // With an 800x600 parent the notice comes out at 560x480, which is 70% of the width and
        // 80% of the height.
        QCOMPARE(notice->size(), QSize(560, 480));
        std::unique_ptr<QDialog> alone(TConverterFirstNotice::Create(nullptr));
        // With no parent there is nothing to measure, so the fixed 300x200 is used.
        QCOMPARE(alone->size(), QSize(300, 200));
        QCOMPARE(notice->windowTitle(), App().Caption());
    }

    void LinesStayApartInTheHtmlView() {
        std::unique_ptr<QDialog> notice(TConverterFirstNotice::Create(nullptr));
        const QString text = notice->findChild<QTextBrowser*>(QStringLiteral("NoticeText"))->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 8); // the second line starts with a break of its own
        QCOMPARE(lines[0], QStringLiteral("IMPORTANT! Please read below."));
        QCOMPARE(lines[7], QStringLiteral("- Backup your Quicken data file before importing"));
    }

    void GuideOpensAndOkCloses() {
        QStringList opened;
        // The handler takes the place of the opener, so the guide button's address is recorded
        // here and no browser starts.
        SetOpenURLHandler([&](const QString& url) { opened.append(url); });
        std::unique_ptr<QDialog> notice(TConverterFirstNotice::Create(nullptr));
        notice->show();
        notice->findChild<QPushButton*>(QStringLiteral("btOpenGuide"))->click();
        QCOMPARE(opened, QStringList{App().ManualURL});
        // Opening the guide leaves the notice up; only OK closes it.
        QVERIFY(notice->isVisible());
        notice->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
        QVERIFY(!notice->isVisible());
        QCOMPARE(notice->result(), int(QDialog::Accepted));
    }

private:
    FormsTestHome home_;
};

QTEST_MAIN(FirstNoticeTest)
#include "FirstNoticeTest.moc"
