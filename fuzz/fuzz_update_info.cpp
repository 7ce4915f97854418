// The update information file and the version comparison: any text reads, and comparing the
// offered version with the own one is a consistent order.
#include "FuzzSupport.h"
#include "services/self_updater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const TUpdateInformation info = ParseUpdateInformation(FuzzBytes(data, size));
    FuzzCheck(!info.version.contains(QChar('\n')) && !info.description.contains(QChar('\n')),
              "one line each");
    const QString own = QStringLiteral("3.3.2.0-store");
    const int order = CompareVersions(info.version, own);
    FuzzCheck(order == -CompareVersions(own, info.version), "the order is antisymmetric");
    FuzzCheck(CompareVersions(info.version, info.version) == 0, "a version equals itself");
    FuzzCheck(CompareVersions(info.description, info.version) ==
                  -CompareVersions(info.version, info.description),
              "any two texts compare consistently");
    return 0;
}
