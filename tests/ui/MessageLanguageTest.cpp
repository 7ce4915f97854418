// The messages the window adds about a file (what a reader could not read or left out, a file of
// another kind, a locked or too large PDF, a save that failed or wrote two accounts as one) speak
// the window's language; a language file without their keys shows them in English, as it does any
// text whose key it lacks.
#include "DocumentTestSupport.h"
#include "services/translator.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace doctest;
using testsupport::FixturePath;

namespace {

// A recogniser that answers every file with one status.
class StatusPDFReader : public TPDFStatementReader {
public:
    TPDFParseStatus status = TPDFParseStatus::Ok;
    QStringList EngineNames() const override { return {QStringLiteral("First")}; }
    bool Available() const override { return true; }
    TPDFParseStatus Parse(const TPDFParseRequest&, QList<TParsedTransaction*>&) override { return status; }
};

// The text of `key` in the window's section of the current language.
QString LanguageText(quint16 key) {
    for (const QString& line : Translator().GetTranslateStrings(QStringLiteral("TfmMain"))) {
        quint16 k = 0;
        if (LanguageLineKey(line, k) && k == key) return LanguageLineValue(line);
    }
    return {};
}

// `text` with its places %1, %2, ... filled.
QString Filled(QString text, const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), values[i]);
    return text;
}

struct Fixture {
    QTemporaryDir dir;
    MessageLog log;
    TMainDocument doc;
    StatusPDFReader* reader = new StatusPDFReader;
    QString pdf;
    Fixture() {
        doc.SetPDFReader(std::unique_ptr<TPDFStatementReader>(reader));
        pdf = dir.filePath(QStringLiteral("locked.pdf"));
        testsupport::WriteFile(pdf, "%PDF-1.4");
        Translator().Translate(&doc);
    }
    // The one message told while `open` ran.
    QString Told(const std::function<void()>& open) {
        log.texts.clear();
        open();
        EXPECT_EQ(log.texts.size(), 1) << log.texts.join(QChar('\n')).toStdString();
        return log.texts.value(0);
    }
    void OpenByName(const QString& name) {
        doc.controls().edFileName = name;
        doc.edFileNameEnterKey();
    }
    QString OpenPDF(TPDFParseStatus status) {
        reader->status = status;
        return Told([&] { doc.OpenStatementFile(pdf); });
    }
    // The one message told while a file written into the folder as `text` is opened.
    QString OpenText(const QString& name, const QByteArray& text) {
        testsupport::WriteFile(dir.filePath(name), text);
        return Told([&] { doc.OpenStatementFile(dir.filePath(name)); });
    }
    // The one message told while the list, holding only `input`, is saved as `output`.
    QString Save(const QString& input, const QString& output) {
        doc.ClearListView();
        ParsedAccountList::DestroyAll();
        doc.OpenStatementFile(input);
        return Told([&] { doc.SaveOFXFile(output); });
    }
};

struct MessageCase {
    const char* what;
    std::function<QString(Fixture&)> told;
    // The message as the window tells it, from the texts of the current language.
    std::function<QString(Fixture&)> expected;
};

const QString kCsv = FixturePath(QStringLiteral("cli/statement.csv"));
const QString kEmpty = FixturePath(QStringLiteral("ofx/empty.ofx"));
const QString kEmptyTransactions = FixturePath(QStringLiteral("ofx/empty-transaction.ofx"));
const QString kCutOfx = FixturePath(QStringLiteral("ofx/cut-inside-transaction.ofx"));
const QString kCutQif = FixturePath(QStringLiteral("qif/cut-last-record.qif"));
const QString kTwoAccounts = FixturePath(QStringLiteral("cli/two-accounts-one-number.ofx"));

// A bank statement of one transaction whose user date does not read.
const QByteArray kUnreadableUserDate =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n"
    "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD\n"
    "<BANKACCTFROM><BANKID>111<ACCTID>1000<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
    "<BANKTRANLIST><STMTTRN><DTPOSTED>20240302<DTUSER>soon<TRNAMT>-1.00"
    "<NAME>SHOP</STMTTRN></BANKTRANLIST>\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// The message about one row whose value `text` of field `tag` was read otherwise.
QString OneRowValue(const QString& file, const QString& tag, const QString& text, quint16 used) {
    return Filled(LanguageText(10501), {file, QStringLiteral("1")}) + QChar('\n') +
           Filled(LanguageText(10502), {QStringLiteral("1"), tag, text, LanguageText(used)});
}

QList<MessageCase> Cases() {
    return {
        {"a file of another kind", [](Fixture& f) { return f.Told([&] { f.OpenByName(kCsv); }); },
         [](Fixture&) { return kCsv + QStringLiteral(": ") + LanguageText(10530); }},
        {"no statement in the file",
         [](Fixture& f) { return f.Told([&] { f.doc.OpenStatementFile(kEmpty); }); },
         [](Fixture&) { return kEmpty + QStringLiteral(": ") + LanguageText(10507); }},
        {"a value that could not be read",
         [](Fixture& f) {
             const QString qif = f.dir.filePath(QStringLiteral("card.qif"));
             testsupport::WriteFile(qif, "!Type:Bank\nD01/15/2024\nT1e400\nPSHOP\n^\n");
             return f.Told([&] { f.doc.OpenStatementFile(qif); });
         },
         [](Fixture& f) {
             const QString qif = f.dir.filePath(QStringLiteral("card.qif"));
             return Filled(LanguageText(10501), {qif, QStringLiteral("1")}) + QChar('\n') +
                    Filled(LanguageText(10502), {QStringLiteral("1"), QStringLiteral("T"),
                                                 QStringLiteral("1e400"), LanguageText(10504)});
         }},
        {"a password not given", [](Fixture& f) { return f.OpenPDF(TPDFParseStatus::PasswordRefused); },
         [](Fixture& f) { return f.pdf + QStringLiteral(": ") + LanguageText(10540); }},
        {"a wrong password", [](Fixture& f) { return f.OpenPDF(TPDFParseStatus::PasswordWrong); },
         [](Fixture& f) { return Filled(LanguageText(10541), {f.pdf}); }},
        {"a PDF too large", [](Fixture& f) { return f.OpenPDF(TPDFParseStatus::TooLarge); },
         [](Fixture& f) { return f.pdf + QStringLiteral(": ") + LanguageText(10542); }},
        {"transactions without date and amount",
         [](Fixture& f) { return f.Told([&] { f.doc.OpenStatementFile(kEmptyTransactions); }); },
         [](Fixture&) {
             return kEmptyTransactions + QStringLiteral(": ") +
                    Filled(LanguageText(10550), {QStringLiteral("2")}) + QChar('\n') + kEmptyTransactions +
                    QStringLiteral(": ") + Filled(LanguageText(10550), {QStringLiteral("3")});
         }},
        {"a download cut inside a transaction",
         [](Fixture& f) { return f.Told([&] { f.doc.OpenStatementFile(kCutOfx); }); },
         [](Fixture&) {
             return kCutOfx + QStringLiteral(": ") + Filled(LanguageText(10551), {QStringLiteral("3")});
         }},
        {"a QIF file cut inside a record without an amount",
         [](Fixture& f) { return f.Told([&] { f.doc.OpenStatementFile(kCutQif); }); },
         [](Fixture&) {
             return kCutQif + QStringLiteral(": ") + Filled(LanguageText(10554), {QStringLiteral("3")});
         }},
        {"a record without a date line",
         [](Fixture& f) {
             return f.OpenText(QStringLiteral("undated.qif"), "!Type:Bank\nPNo date line\nT-3\n^\n");
         },
         [](Fixture& f) {
             return OneRowValue(f.dir.filePath(QStringLiteral("undated.qif")), QStringLiteral("D"), QString(),
                                10506);
         }},
        {"a date that is not the row's and does not read",
         [](Fixture& f) { return f.OpenText(QStringLiteral("user-date.ofx"), kUnreadableUserDate); },
         [](Fixture& f) {
             return OneRowValue(f.dir.filePath(QStringLiteral("user-date.ofx")), QStringLiteral("DTUSER"),
                                QStringLiteral("soon"), 10515);
         }},
        {"two accounts written with one number",
         [](Fixture& f) { return f.Save(kTwoAccounts, f.dir.filePath(QStringLiteral("out.qfx"))); },
         [](Fixture&) {
             // The writer names the account's file as the account holds it.
             return QFileInfo(kTwoAccounts).fileName() + QStringLiteral(": ") +
                    Filled(LanguageText(10537),
                           {QStringLiteral("ABC1"), QStringLiteral("XYZ1"), QStringLiteral("000001")});
         }},
        // The system's own reason stays as the system gives it; a target of another kind is named in
        // the window's words.
        {"a save into a missing folder",
         [](Fixture& f) { return f.Save(kCutOfx, f.dir.filePath(QStringLiteral("none/out.qfx"))); },
         [](Fixture& f) {
             return f.dir.filePath(QStringLiteral("none/out.qfx")) + QStringLiteral(": ") +
                    Filled(LanguageText(10533), {QStringLiteral("No such file or directory")});
         }},
        {"a save over a pipe",
         [](Fixture& f) {
             const QString pipe = f.dir.filePath(QStringLiteral("pipe.qfx"));
             testsupport::PlaceSpecial(pipe, testsupport::SpecialKind::Pipe);
             return f.Save(kCutOfx, pipe);
         },
         [](Fixture& f) {
             return f.dir.filePath(QStringLiteral("pipe.qfx")) + QStringLiteral(": ") +
                    Filled(LanguageText(10533), {Filled(LanguageText(10534), {LanguageText(10525)})});
         }},
    };
}

} // namespace

TEST(MessageLanguage, TheWindowsMessagesSpeakItsLanguage) {
    Fixture f;
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("ru")}) {
        Translator().SetLanguage(language);
        for (const MessageCase& c : Cases()) {
            const QString expected = c.expected(f);
            EXPECT_FALSE(expected.contains(QStringLiteral("could not"))) << c.what; // not the English
            EXPECT_EQ(c.told(f), expected) << language.toStdString() << ": " << c.what;
        }
    }
}

// A language file of the user's own, made before these messages existed, still works: it shows
// them in English, also right after a language that has them.
TEST(MessageLanguage, ALanguageFileWithoutTheirKeysShowsThemInEnglish) {
    QTemporaryDir userFolder;
    testsupport::WriteFile(userFolder.filePath(QStringLiteral("fr.lng")), "[TfmMain]\n10003 = Parcourir\n");
    Translator().AddPath(userFolder.path());
    Fixture f;
    Translator().SetLanguage(QStringLiteral("de"));
    Translator().SetLanguage(QStringLiteral("fr"));
    EXPECT_EQ(f.Told([&] { f.OpenByName(kCsv); }),
              kCsv + QStringLiteral(": not a statement file this program reads"));
    EXPECT_EQ(f.OpenPDF(TPDFParseStatus::PasswordWrong),
              QStringLiteral("The password for %1 is not correct.").arg(f.pdf));
}
