// OFX-family statements: the reader (OFX, QFX, QBO, OFC, ASO; SGML with or without end tags, or
// XML) and the QFX writer (OFX 1.02 SGML with the <INTU.BID> sign-on extension).
//
// The reader lives in OFXReader.cpp (its tags in OFXTags.*, the text it cuts in OFXTextSource.h, the
// values of the transaction being read in OFXPendingValues.h, its dates in OFXDates.cpp); the writer
// and its process-wide settings live in OFXWriter.cpp.
#pragma once

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Securities.h"
#include "platform/DateTime.h"
#include "platform/UserText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

struct ReadReport;
class TextFilePieces;

// Where the QFX writer puts its text: each line is handed over in pieces and ended by EndLine.
// The sink gathers the text, every line followed by CR LF, and hands it on once `pieceSize`
// characters have gathered (after every line when that is 0) and when asked to.
class TOFXLineSink {
public:
    explicit TOFXLineSink(qsizetype pieceSize) : pieceSize_(pieceSize) {}
    virtual ~TOFXLineSink() = default;
    TOFXLineSink(const TOFXLineSink&) = delete;
    TOFXLineSink& operator=(const TOFXLineSink&) = delete;

    // Appends text to the line being written.
    void Add(QStringView text) { Copy(text, Room(text.size())); }
    // Ends the line being written (which may be empty).
    void EndLine() {
        char16_t* end = Room(2);
        end[0] = u'\r';
        end[1] = u'\n';
        if (size_ >= pieceSize_) HandOn();
    }
    // Add(first), Add(second) and EndLine in one step.
    void AddLine(QStringView first, QStringView second = {}) {
        char16_t* at = Room(first.size() + second.size() + 2);
        at = Copy(first, at);
        at = Copy(second, at);
        at[0] = u'\r';
        at[1] = u'\n';
        if (size_ >= pieceSize_) HandOn();
    }
    // Hands on the whole lines gathered so far.
    void HandOn() {
        if (size_ == 0) return;
        TakeText(QStringView(text_.get(), size_));
        size_ = 0;
    }

protected:
    // Receives whole lines, each followed by CR LF.
    virtual void TakeText(QStringView text) = 0;

private:
    // Copies text to `to` and returns its end. The pieces of a line are mostly a few characters,
    // for which a call to the library's copy costs more than the copy itself.
    static char16_t* Copy(QStringView text, char16_t* to) {
        const char16_t* from = text.utf16();
        qsizetype n = text.size();
        if (n > 32) return std::copy_n(from, n, to);
        for (; n >= 4; n -= 4, from += 4, to += 4)
            std::memcpy(to, from, 4 * sizeof(char16_t));
        for (; n > 0; --n)
            *to++ = *from++;
        return to;
    }

    // Makes room for n more characters at the end of the text and returns where they go.
    char16_t* Room(qsizetype n) {
        if (n > capacity_ - size_) {
            capacity_ = std::max<qsizetype>({2 * capacity_, size_ + n, 1024});
            auto grown = std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(capacity_));
            std::copy_n(text_.get(), size_, grown.get());
            text_ = std::move(grown);
        }
        char16_t* at = text_.get() + size_;
        size_ += n;
        return at;
    }

    qsizetype pieceSize_;
    std::unique_ptr<char16_t[]> text_; // keeps its room from piece to piece
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
};

// Receives what the writer tells about a transaction it wrote otherwise than it stands: the
// transaction and one line ("row N: ...").
using TWriterNoteFn = std::function<void(const TParsedTransaction* T, const TUserText& text)>;

// A sink that appends every line to a string list.
class TOFXLineList final : public TOFXLineSink {
public:
    explicit TOFXLineList(QStringList& lines) : TOFXLineSink(0), lines_(lines) {}

protected:
    void TakeText(QStringView text) override { lines_.append(text.chopped(2).toString()); }

private:
    QStringList& lines_;
};

class TOFXParser {
public:
    TOFXParser() = delete;

    // ---- Reader -------------------------------------------------------------------------------

    // Reads the lines of a statement file into accounts (named after `filename` without its
    // folder), delivers every transaction through ViewCallback, reports progress through
    // LoadCallback and returns the number of transactions read. Dates and amounts whose text
    // could not be read go to `report` when given.
    static int ParseStrings(const QStringList& list, const QString& filename,
                            const TLoadCallback& LoadCallback, const TImportItemCallback& ViewCallback,
                            ReadReport* report = nullptr);
    // The same over the whole text of a file: its lines are taken as SplitLines cuts them, without
    // making a list of them.
    static int ParseText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback, ReadReport* report = nullptr);
    // The same over a text read from a file piece by piece: only the line being read is held.
    static int ParsePieces(TextFilePieces& text, const QString& filename, const TLoadCallback& LoadCallback,
                           const TImportItemCallback& ViewCallback, ReadReport* report = nullptr);
    // Loads a file and reads it with ParseText.
    static int ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback);
    // An OFX date-time text ("20240315120000.500[-5:EST]") as written, without zone shift; 0 when
    // it names no valid moment.
    static TDateTime OFXStrToDate(const QString& s);

    // ---- Writer: building blocks, called in this order by a conversion -------------------------
    // Each appends lines to a string list, or hands them to a sink (a file being encoded).

    static void AddOFXHeader(QStringList& OFXLines, const QString& INTUBID);
    static void AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A);
    static void AddTransaction(QStringList& OFXLines, TParsedTransaction* T, const TWriterNoteFn& note = {});
    static void AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A);
    static void OFXSecurities(QStringList& OFXLines, const QList<const TSecurity*>& LSecurities);
    static void AddOFXFooter(QStringList& OFXLines);

    static void AddOFXHeader(TOFXLineSink& out, const QString& INTUBID);
    static void AddAccountTypeHeader(TOFXLineSink& out, const TParsedAccount* A);
    static void AddAccountHeader(TOFXLineSink& out, const TParsedAccount* A);
    // A split parent is written as its parts; when they do not add up to its amount, the difference
    // is written as one more part without category and `note` is told.
    static void AddTransaction(TOFXLineSink& out, TParsedTransaction* T, const TWriterNoteFn& note = {});
    static void AddAccountFooter(TOFXLineSink& out, const TParsedAccount* A);
    static void AddAccountTypeFooter(TOFXLineSink& out, const TParsedAccount* A);
    static void OFXSecurities(TOFXLineSink& out, const QList<const TSecurity*>& LSecurities);
    static void AddOFXFooter(TOFXLineSink& out);

    // The texts of the settings and the window that a QFX file cannot hold, each named: an INTU.BID
    // or an account number (mapped, or the default one) longer than OFX allows. A conversion with
    // any writes nothing.
    static QList<TUserText> RefusedTexts(const QList<TParsedAccount*>& accounts, const QString& INTUBID);

    static void AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value,
                          bool CloseThisTag);
    static void TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType, const QString& OFXValue);
    static QString OFXDateToStr(TDateTime d, const QString& ADateFormat = QString());
    static QString OFXDateToStrShort(TDateTime d);
    static QString NormalizeASCII(const QString& s);
    static QString EscapeMarkup(const QString& s);
    static int NextReferenceNumber();
    static QString CleanAccountID(const QString& s);
    static QString OFXAccountType(const QString& RawAccountType);
    static QString GetInvestmentAction(const QString& RawAction);

    // ---- Writer: choice lists -----------------------------------------------------------------

    static void FillQFXVersions(QStringList& list);
    static void FillCurrencies(QStringList& list);
    static void FillOFXVersions(QStringList& list);
    static void FillOFXEncoding(QStringList& list);
    static bool InjectIntuitID(QStringList& list, const QString& INTU_BID, bool ForceCurrency,
                               const QString& Currency);

    // ---- Writer: process-wide settings --------------------------------------------------------

    static void SetOFXVersion(int value);
    static void SetQFXVersion(int value);
    static void SetLimitMemo(bool value, int limit);
    static void SetAddDescriptionToPayee(bool value);
    static void SetEncoding(const QString& value);
    static void SetNonNumericChecks(bool value);
    static void SetCloseAllTags(bool value);
    static void SetDefaultAccountID(const QString& value);
    static void SetDefaultBankID(const QString& value);
    static void SetDefaultCurrency(const QString& value);
    static void SetBranchID(const QString& value);
    static void SetDefaultAccountType(const QString& value);
    static void SetGenerateUniqueReference(bool value);
    static void SetKeepAsInSource(bool value);
    static void SetForceCurrency(bool Force, const QString& Currency);
    static void SetDeterministicReference(bool value);
    static void SetBalance(double value);
    static void SetDefaultBankingINTUBID(const QString& value);
    static void SetDefaultCreditCardINTUBID(const QString& value);
    static void SetDefaultInvestmentINTUBID(const QString& value);
    static void MakeSplitTransactionsSeparate(bool value);

    static QString GetDefaultAccountID();
    static QString GetDefaultAccountType();
    // The type an account is written with: its final type, or the default type when it has none.
    static int WrittenAccountType(const TParsedAccount* A);
    // The account number an account is written with: its target identifier, else its own, else
    // the default, reduced to its digits and made six digits long at least.
    static QString WrittenAccountID(const TParsedAccount* A);
    // The identifier that WrittenAccountID reduces, as the user gave it.
    static QString GivenAccountID(const TParsedAccount* A);
    static QString GetDefaultBankID();
    static QString GetDefaultCurrency();
    static QString GetDefaultBankingINTUBID();
    static QString GetDefaultCreditCardINTUBID();
    static QString GetDefaultInvestmentINTUBID();
    static QString GetEncoding();
};

// Every "&amp;" (any letter case) becomes "&".
QString DecodeAmpEntity(const QString& s);
