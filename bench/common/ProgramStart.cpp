// What the program does before anything else, done before each benchmark's main: the benchmarks
// run the code as the program runs it.
#include "platform/texthash/TextHash.h"

namespace {

const bool textHashingPrepared = (PrepareTextHashing(), true);

} // namespace
