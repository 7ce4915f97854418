// The bank-identifier directory: any file is read into rows without failing, and every shown row
// keeps to the rules of a directory line.
#include "FuzzSupport.h"
#include "ui/FiDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QString file = FuzzWriteFile(QStringLiteral("fidir.txt"), FuzzBytes(data, size));
    if (file.isEmpty()) return 0;
    TFiDirList list;
    list.PopulateList(file, QString(), true);
    const qsizetype all = list.Rows().size();
    for (const TFiDirRow& row : list.Rows()) {
        FuzzCheck(!row.id.isEmpty() || !row.description.isEmpty(), "a shown row has an id or a description");
        FuzzCheck(!row.supports.isEmpty(), "a shown row names its supports");
    }
    list.PopulateList(file, QStringLiteral("a"), false);
    FuzzCheck(list.Rows().size() <= all, "a filter never adds rows");
    return 0;
}
