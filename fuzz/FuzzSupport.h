// What every fuzz target shares: the input as the program would read it, a scratch folder, and
// the return to the start-up state after each input.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// The input bytes, without a copy (the view lives as long as the call).
QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size);

// The input decoded as a statement file is decoded when it is opened.
QString FuzzText(const std::uint8_t* data, std::size_t size);

// A folder of this process for files a target writes; removed when the process ends.
QString FuzzScratchFolder();

// Writes bytes to a file of the scratch folder and returns its path; empty when that fails.
QString FuzzWriteFile(const QString& name, const QByteArray& bytes);

// Returns the process-wide state (accounts, securities, settings, recognisers) to its start-up
// values when the input is done, whatever the target did.
class FuzzInputScope {
public:
    FuzzInputScope();
    ~FuzzInputScope();
    FuzzInputScope(const FuzzInputScope&) = delete;
    FuzzInputScope& operator=(const FuzzInputScope&) = delete;
};

// Ends the run with a report that libFuzzer keeps as a crash, when a property does not hold.
void FuzzCheck(bool condition, const char* what);
