#include "platform/texthash/TextHash.h"

#include <gtest/gtest.h>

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
