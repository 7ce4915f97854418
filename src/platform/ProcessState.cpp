/*
 * Reset functions sit in a function-local static list, built on first use, and run in registration
 * order.
 */
#include "platform/ProcessState.h"

#include <vector>

namespace {
std::vector<StateResetFn>& Registry() {
    static std::vector<StateResetFn> fns;
    return fns;
}
} // namespace

void RegisterStateReset(StateResetFn fn) {
    Registry().push_back(fn);
}

void ResetProcessState() {
    for (StateResetFn fn : Registry())
        fn();
}
