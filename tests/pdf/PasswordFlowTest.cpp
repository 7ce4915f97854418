// The opening flow shared by both engines: the empty password first, one prompt only for a
// document that needs a password, and a status for every outcome.
#include "FakePdf.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/PDFPassword.h"
#include "services/app3.h"
#include "services/utils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::FakeOpener;

namespace {

// One opening scenario: what the fake document needs, how its opening fails, what the user
// answers, and the status, prompt count and passwords tried that must follow.
struct FlowCase {
    const char* name;
    const char* needed; // the document's password, "" for none
    PdfOpenError failure;
    const char* answer; // null: the user cancels
    TPDFOpenStatus status;
    int prompts;
    QStringList tried;
};

TEST(PasswordFlowTest, BothEngines) {
    // The empty password is tried first, so an unprotected file opens with no prompt. A protected
    // one prompts once and tries only a non-empty answer, with no second prompt after a wrong one.
    // Failures unrelated to a password give their own status without prompting.
    const FlowCase cases[] = {
        {"open", "", PdfOpenError::None, "x", TPDFOpenStatus::Opened, 0, {""}},
        {"right", "pw", PdfOpenError::None, "pw", TPDFOpenStatus::Opened, 1, {"", "pw"}},
        {"wrong", "pw", PdfOpenError::None, "nope", TPDFOpenStatus::PasswordRefused, 1, {"", "nope"}},
        {"cancel", "pw", PdfOpenError::None, nullptr, TPDFOpenStatus::PasswordCancelled, 1, {""}},
        {"empty answer", "pw", PdfOpenError::None, "", TPDFOpenStatus::PasswordCancelled, 1, {""}},
        {"damaged", "", PdfOpenError::Damaged, "x", TPDFOpenStatus::CannotOpen, 0, {""}},
        {"too large", "", PdfOpenError::TooLarge, "x", TPDFOpenStatus::TooLarge, 0, {""}},
        {"missing", "", PdfOpenError::Missing, "x", TPDFOpenStatus::CannotOpen, 0, {""}},
    };
    for (int engine = 0; engine < 2; ++engine) {
        for (const FlowCase& c : cases) {
            FakeOpener opener;
            // Two pages, so a successful open shows as two pages in the list and a failed one as
            // none.
            opener.pages.resize(2);
            opener.password = QString::fromUtf8(c.needed);
            opener.failure = c.failure;
            int prompts = 0;
            // The provider is replaced for every case. It counts its calls, checks the caption and
            // prompt text, and reports a cancel by returning false when the answer is null.
            SetPDFPasswordProvider([&](const QString& caption, const QString& prompt, QString& password) {
                ++prompts;
                EXPECT_EQ(caption, App().Name);
                EXPECT_EQ(prompt, QStringLiteral("PDF Password:"));
                password = QString::fromUtf8(c.answer);
                return c.answer != nullptr;
            });
            std::unique_ptr<TPDFExtractor> extractor;
            if (engine == 0)
                extractor = std::make_unique<TPDFExtractorDebenu>(opener);
            else
                extractor = std::make_unique<TPDFExtractorPDFium>(opener);
            TPageList pages;
            EXPECT_EQ(extractor->Process(QStringLiteral("s.pdf"), pages, nullptr), c.status) << c.name;
            EXPECT_EQ(prompts, c.prompts) << c.name;
            EXPECT_EQ(opener.passwordsTried, c.tried) << c.name;
            EXPECT_EQ(pages.Count(), c.status == TPDFOpenStatus::Opened ? 2 : 0) << c.name;
        }
    }
}

TEST(PasswordFlowTest, WithoutProviderThereIsNoPassword) {
    FakeOpener opener;
    opener.password = QStringLiteral("pw");
    TPageList pages;
    EXPECT_EQ(TPDFExtractorPDFium(opener).Process(QStringLiteral("s.pdf"), pages, nullptr),
              TPDFOpenStatus::PasswordCancelled);
    // Only the empty password is tried, and the protected document ends as PasswordCancelled, the
    // status a user's cancel gives.
    EXPECT_EQ(opener.passwordsTried, QStringList{QString()});
}

TEST(PasswordFlowTest, BaseExtractorReadsNothing) {
    QStringList log;
    SetLogTarget(&log);
    TPageList pages;
    EXPECT_EQ(TPDFExtractor().Process(QStringLiteral("s.pdf"), pages, nullptr), TPDFOpenStatus::CannotOpen);
    // The target is cleared before the assertions, since log is a local and the ASSERT_EQ below
    // may return early.
    SetLogTarget(nullptr);
    EXPECT_EQ(pages.Count(), 0);
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("no PDFExtractor descendent defined")));
}

} // namespace
