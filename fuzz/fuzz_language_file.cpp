// The language file reader: any file parses, every form of it is translated without harm, and the
// lines the self-translation grid saves read back as the same sections, keys and texts.
#include "FuzzSupport.h"
#include "platform/StrUtils.h"
#include "services/self_translation.h"
#include "services/translator.h"

#include <QFileInfo>

namespace {

// A form that accepts every key, as a form that ignores unknown keys does.
class AnyForm : public ITranslatable {
public:
    explicit AnyForm(QString section) : section_(std::move(section)) {}
    void Translate(quint16, const QString& value) override {
        FuzzCheck(!value.contains(QChar('\n')) && !value.contains(QChar('\r')), "a text is one line");
    }
    QString GetTranslateSectionName() const override { return section_; }
    void PostTranslate() override { ++passes; }
    int passes = 0;

private:
    QString section_;
};

// Sections with the key and text each line delivers ("-" for a key out of range).
QStringList Delivered(const TLanguageFileContent& content) {
    QStringList out;
    for (const TLanguageSection& section : content) {
        out << QStringLiteral("[") + section.first;
        for (const QString& line : section.second) {
            quint16 key = 0;
            const bool delivered = LanguageLineKey(line, key);
            out << (delivered ? QString::number(key) : QStringLiteral("-")) + QChar('=') +
                       LanguageLineValue(line);
        }
    }
    return out;
}

void CheckSections(const TLanguageFileContent& content) {
    for (const TLanguageSection& section : content) {
        FuzzCheck(!section.second.isEmpty(), "a section has lines");
        for (const QString& line : section.second)
            FuzzCheck(!Trim(line).isEmpty() && !Trim(line).startsWith(QChar('[')),
                      "a value line is no header");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QByteArray bytes = FuzzBytes(data, size);
    const TLanguageFileContent content = ParseLanguageFile(bytes);
    CheckSections(content);

    const QString path = FuzzWriteFile(QStringLiteral("xx.lng"), bytes);
    if (path.isEmpty()) return 0;
    TVormethTranslator translator(QStringLiteral("Nimbrell"));
    translator.AddPath(QFileInfo(path).absolutePath());
    translator.SetLanguage(QStringLiteral("xx"));
    AnyForm main(QStringLiteral("TfmMain"));
    AnyForm other(QStringLiteral("TfmOther"));
    translator.Translate(&main);
    translator.Translate(&other);
    FuzzCheck(main.passes == 1 && other.passes == 1, "every form is translated once");

    // The grid keeps what a translator would read from the file.
    TTranslationGrid grid;
    grid.LoadTranslationGrid(translator, QStringLiteral("en"), QStringLiteral("xx"));
    if (content.isEmpty()) return 0;
    // Saved as the dialog saves.
    const QByteArray saved = LanguageFileBytes(grid.Lines());
    FuzzCheck(Delivered(ParseLanguageFile(saved)) == Delivered(content), "saved grid reads back the same");
    return 0;
}
