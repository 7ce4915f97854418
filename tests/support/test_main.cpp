// Shared main of every test program: each test starts from the POSIX locale, the system
// clock and the start-up state of every process-wide value.
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"

#include <gtest/gtest.h>

namespace {

class ResetStateListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        SetCurrentLocale(PlatformLocale::posix());
        Clock::Reset();
        ResetProcessState();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStateListener);
    return RUN_ALL_TESTS();
}
