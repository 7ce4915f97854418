// A device that fails on its n-th write, put in place of the system's write call of every
// SafeFileWriter, and the check that a writer leaves the old file whole whichever write fails.
#pragma once

#include "platform/FileWrite.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace testsupport {

// While it lives, the first failAt - 1 writes go through; the failAt-th takes half of its bytes
// and reports that, as a disk that fills does, and every later write fails with ENOSPC.
class FailingWrites {
public:
    explicit FailingWrites(int failAt) : state_(std::make_shared<State>()) {
        state_->failAt = failAt;
        SetFileWriteCall([state = state_](int fd, const char* data, std::size_t size) -> long {
            const int call = ++state->calls;
            if (call < state->failAt) return ::write(fd, data, size);
            if (call == state->failAt && size > 1) return ::write(fd, data, size / 2);
            errno = ENOSPC;
            return -1;
        });
    }
    ~FailingWrites() { SetFileWriteCall({}); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // The write calls made so far.
    int Calls() const { return state_->calls; }

private:
    struct State {
        int failAt = 0;
        int calls = 0;
    };
    std::shared_ptr<State> state_;
};

// Runs `write`, which replaces the file at `path` and answers whether it says it did, once with
// each of its writes failing in turn: every time it must say it failed, and the file must keep its
// old bytes with nothing left beside it. Then once without a failure, which must replace the file.
// Returns how many writes the writer made.
inline int ExpectEveryFailedWriteKeepsTheFile(const QString& path, const std::function<bool()>& write,
                                              const char* writer) {
    const QByteArray old = ReadAll(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList names = NamesIn(folder);
    int writes = 0;
    for (int failAt = 1;; ++failAt) {
        FailingWrites device(failAt);
        const bool written = write();
        if (device.Calls() < failAt) { // no write failed: the count is known
            EXPECT_TRUE(written) << writer;
            writes = device.Calls();
            break;
        }
        EXPECT_FALSE(written) << writer << ": write " << failAt << " failed, but it says it wrote";
        EXPECT_EQ(ReadAll(path), old) << writer << ": write " << failAt << " failed";
        EXPECT_EQ(NamesIn(folder), names) << writer << ": write " << failAt << " failed";
        if (failAt > 10000) {
            ADD_FAILURE() << writer << ": the writer writes on after failures";
            break;
        }
    }
    EXPECT_GT(writes, 0) << writer;
    EXPECT_NE(ReadAll(path), old) << writer << ": the write that went through did not replace the file";
    return writes;
}

} // namespace testsupport
