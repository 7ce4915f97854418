#include "platform/texthash/TextHash.h"

#include <QHash>
#include <cstring>
#include <gtest/gtest.h>
#include <sodium.h>

TEST(TextHash, EqualTextsMeetWhateverHoldsThem) {
    TextMap<int> map;
    const QString texts[] = {QString(), QStringLiteral("COFFEE HOUSE"), QStringLiteral("coffee house"),
                             QStringLiteral("Caf\u00E9 \U0001F600"), QString(QChar(0)) + QStringLiteral("x")};
    for (int i = 0; i < int(std::size(texts)); ++i)
        map.emplace(texts[i], i);
    EXPECT_EQ(map.size(), std::size(texts)); // case and an embedded NUL keep texts apart
    for (int i = 0; i < int(std::size(texts)); ++i) {
        // A view into a longer text and a text over borrowed characters find the same entry.
        const QString longer = QStringLiteral("<<") + texts[i] + QStringLiteral(">>");
        const auto byView = map.find(QStringView(longer).mid(2, texts[i].size()));
        ASSERT_NE(byView, map.end());
        EXPECT_EQ(byView->second, i);
        const QString borrowed = QString::fromRawData(longer.constData() + 2, texts[i].size());
        EXPECT_EQ(map.at(borrowed), i);
    }
    EXPECT_EQ(map.find(QStringLiteral("COFFEE HOUS")), map.end());
}

// Every test program starts as the program does (PrepareTextHashing first thing), so the tables
// the tests fill hash as the program's do: Qt's with its fixed seed.
TEST(TextHash, TestsHashAsTheProgramDoes) {
    EXPECT_EQ(std::size_t(QHashSeed::globalSeed()), 0u);
    EXPECT_EQ(qHash(QStringLiteral("COFFEE HOUSE")), qHash(QStringLiteral("COFFEE HOUSE"), 0));
}

// A key of zeros (libsodium not set up, the key never drawn) is as good as no key: a file could
// choose texts that all fall into one bucket. The hash must differ from SipHash under that key.
TEST(TextHash, KeyIsDrawnNotZeros) {
    const unsigned char zeros[crypto_shorthash_KEYBYTES] = {};
    for (const QString& text :
         {QString(), QStringLiteral("COFFEE HOUSE"), QStringLiteral("ACME CORP PAYROLL")}) {
        unsigned char out[crypto_shorthash_BYTES];
        crypto_shorthash(out, reinterpret_cast<const unsigned char*>(text.constData()),
                         static_cast<unsigned long long>(text.size()) * sizeof(QChar), zeros);
        std::size_t underZeros = 0;
        std::memcpy(&underZeros, out, sizeof underZeros);
        EXPECT_NE(TextHash()(text), underZeros) << text.toStdString();
    }
}
