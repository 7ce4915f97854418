// Process-wide values (recogniser state, tables, caches) register how to return to their start-up
// state, so that tests begin from the same state whatever ran before.
#pragma once

using StateResetFn = void (*)();

// Registers `fn`; registration order is the reset order.
void RegisterStateReset(StateResetFn fn);
// Calls every registered reset function.
void ResetProcessState();

// Registers at static-initialisation time: `static StateResetRegistrar reg(&MyReset);`
struct StateResetRegistrar {
    explicit StateResetRegistrar(StateResetFn fn) { RegisterStateReset(fn); }
};
