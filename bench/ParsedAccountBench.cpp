// Filling and emptying one large account: appending, freeing from the middle, freeing the
// account whole, and the label look-up a reader makes per row.
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Each transaction is created for account A. Dates cycle through 3650 values from 40000, and
// amounts run from -1 to -100. The list `out` is optional and is filled only when given.
void FillAccount(TParsedAccount* A, int n, std::vector<TParsedTransaction*>* out) {
    for (int i = 0; i < n; ++i) {
        auto* T = new TParsedTransaction(A);
        T->SetDate(40000 + (i % 3650));
        T->SetAmount(-1.0 - i % 100);
        if (out) out->push_back(T);
    }
}

void BM_AddThenFreeAccount(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* A = new TParsedAccount(QString());
        FillAccount(A, n, nullptr);
        delete A;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddThenFreeAccount)->Arg(1000)->Arg(100000);

void BM_FreeFromTheMiddle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<TParsedTransaction*> ts;
    for (auto _ : state) {
        // Creating and filling the account is paused, so only the deletions below are timed.
        state.PauseTiming();
        auto* A = new TParsedAccount(QString());
        ts.clear();
        FillAccount(A, n, &ts);
        state.ResumeTiming();
        // Deletes outward from the middle, alternating sides. For n = 1000 the order is 499, 500,
        // 498, 501 and so on, ending with 0 and 999. The loop runs until both `lo` and `hi` leave
        // the range.
        for (int lo = n / 2 - 1, hi = n / 2; lo >= 0 || hi < n; --lo, ++hi) {
            if (lo >= 0) delete ts[static_cast<std::size_t>(lo)];
            if (hi < n) delete ts[static_cast<std::size_t>(hi)];
        }
        // Freeing the account, which is empty by now, is kept out of the timing as well.
        state.PauseTiming();
        delete A;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FreeFromTheMiddle)->Arg(1000)->Arg(100000);

void BM_AssignAccountPerRow(benchmark::State& state) {
    // Two hundred accounts named "Account 0" to "Account 199" give the look-up something to
    // search. They live until DestroyAll after the loop.
    for (int i = 0; i < 200; ++i) {
        auto* A = new TParsedAccount(QString());
        A->SetAccountName(QStringLiteral("Account %1").arg(i));
    }
    const QString label = QStringLiteral("Account 150");
    auto* T = new TParsedTransaction(); // joins an account, which frees it
    // Every iteration looks up the same label, which matches the 151st account created.
    for (auto _ : state)
        benchmark::DoNotOptimize(T->AssignAccount(label, QString()));
    ParsedAccountList::DestroyAll();
}
BENCHMARK(BM_AssignAccountPerRow);

} // namespace

BENCHMARK_MAIN();
