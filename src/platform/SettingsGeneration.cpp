#include "platform/SettingsGeneration.h"

namespace {

// Never reset: a memo made before a reset must not take the settings after it for its own.
std::uint64_t generation = 1;

} // namespace

std::uint64_t SettingsGeneration() {
    return generation;
}

void NewSettingsGeneration() {
    ++generation;
}
