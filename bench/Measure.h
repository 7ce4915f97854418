// What the benchmarks measure besides time: the peak memory of this process.
#pragma once

#include <sys/resource.h>

namespace benchmeasure {

// The largest resident set this process has had, in MiB.
inline double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace benchmeasure
