// The generation of the process-wide settings that the recognisers' answers depend on: the date
// recogniser's preferred and learned day orders, its working year and dot switch, and the locale
// in force with its decimal separator. A generation stands for the values of those settings, not
// for the moment they were set: each change moves to the generation of the new values, and values
// that come back to what they were come back to the generation they had then (the reader of a
// statement sets the date switches back to where they started, and the answers worked out while
// the pages were read hold again). Memos of derived answers (TextMemo) keep an answer for the
// generation it was worked out in, so no answer is given for settings other than its own.
#pragma once

#include <QByteArray>
#include <cstdint>

// The parts of the settings, each kept by a unit of its own.
enum class SettingsPart { Locale, Dates };

// The generation in force.
std::uint64_t SettingsGeneration();

// Called by the setters of a part when its value changes, with the whole value of the part in a
// form that is equal exactly when the values are.
void SettingsChanged(SettingsPart part, const QByteArray& values);
