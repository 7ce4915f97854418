#include "platform/SettingsGeneration.h"

#include <QHash>
#include <array>

namespace {

// A run meets a handful of combinations of values. A process that meets very many forgets them
// and goes on with generations never given before, so that no memo takes new values for old ones.
constexpr qsizetype kMostCombinations = 256;

struct Generations {
    std::array<QByteArray, 2> parts; // each part's values as last told
    QHash<QByteArray, std::uint64_t> known;
    std::uint64_t newest = 1; // never reset, like `current`: only values name a generation
    std::uint64_t current = 1;
};

Generations& State() {
    static Generations g;
    return g;
}

} // namespace

std::uint64_t SettingsGeneration() {
    return State().current;
}

void SettingsChanged(SettingsPart part, const QByteArray& values) {
    Generations& g = State();
    g.parts[static_cast<std::size_t>(part)] = values;
    // Each part with its length first, so that no two combinations make one key.
    QByteArray key;
    for (const QByteArray& p : g.parts)
        key += QByteArray::number(p.size()) + ':' + p;
    if (g.known.size() >= kMostCombinations) g.known.clear();
    auto it = g.known.constFind(key);
    if (it == g.known.cend()) it = g.known.insert(key, ++g.newest);
    g.current = it.value();
}
