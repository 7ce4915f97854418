// The generation of the process-wide settings that the recognisers' answers depend on: the date
// recogniser's preferred and learned day orders, its working year and dot switch, and the locale
// in force with its decimal separator. Every change of one of them starts a new generation; a
// setting set to the value it already has starts none. Memos of derived answers (TextMemo) keep
// an answer only for the generation it was worked out in, so no answer outlives a change of what
// it was worked out from.
#pragma once

#include <cstdint>

// The generation in force.
std::uint64_t SettingsGeneration();
// Starts a new generation: called by each setter of the settings above when its value changes.
void NewSettingsGeneration();
