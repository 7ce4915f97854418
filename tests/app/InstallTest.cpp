// The program installs like a desktop application: `cmake --install` puts it, its desktop entry,
// its icon and the statement types it opens in their usual places under the prefix, and
// `cpack -G DEB` packs the same under /usr with the libraries it needs declared.
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs `program`; with a `home`, as the user who has it (and has run the program before, so no
// first-run notification goes out), without a display.
ToolRun RunTool(const QString& program, const QStringList& args, const QString& home = QString()) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!home.isEmpty()) {
        testsupport::WriteFile(home + "/.config/Brindlecot/Nimbrell.ini", "[main]\ninstalled=46000\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted()) {
        r.output = program + QStringLiteral(" could not be started: run scripts/deps");
        return r;
    }
    p.waitForFinished(300000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

const QStringList kInstalled = {
    "bin/nimbrell",
    "share/applications/nimbrell.desktop",
    "share/doc/nimbrell/changelog.Debian.gz",
    "share/doc/nimbrell/copyright",
    "share/icons/hicolor/256x256/apps/nimbrell.png",
    "share/mime/packages/nimbrell.xml",
};

// The value of `key` in the main group of a desktop entry.
QString EntryValue(const QString& entry, const QString& key) {
    bool inMain = false;
    for (const QString& line : QString::fromUtf8(testsupport::ReadAll(entry)).split('\n')) {
        if (line.startsWith('[')) inMain = line == QLatin1String("[Desktop Entry]");
        if (inMain && line.startsWith(key + '=')) return line.mid(key.size() + 1);
    }
    return {};
}

// The types the MIME package declares, each with its file-name patterns.
QMap<QString, QStringList> DeclaredTypes(const QString& fileName) {
    QMap<QString, QStringList> types;
    QXmlStreamReader xml(testsupport::ReadAll(fileName));
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("mime-type")) current = xml.attributes().value("type").toString();
        if (xml.name() == QLatin1String("glob"))
            types[current] << xml.attributes().value("pattern").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return types;
}

// The paragraphs of a Debian control-style file, each as its fields; a continuation line (one
// that starts with a blank) belongs to the field before it.
QList<QMap<QString, QString>> Paragraphs(const QString& text) {
    QList<QMap<QString, QString>> paragraphs(1);
    QString field;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) {
            if (!paragraphs.last().isEmpty()) paragraphs.append(QMap<QString, QString>());
        } else if (line.startsWith(' ') && !field.isEmpty()) {
            paragraphs.last()[field] += '\n' + line.mid(1);
        } else {
            field = line.section(':', 0, 0);
            paragraphs.last()[field] = line.section(':', 1).trimmed();
        }
    }
    if (paragraphs.last().isEmpty()) paragraphs.removeLast();
    return paragraphs;
}

// A copyright file in Debian's machine-readable format: its header names the format, a Files
// paragraph covers every file, and each license it names is given in full.
void ExpectMachineReadableCopyright(const QString& fileName) {
    const QList<QMap<QString, QString>> paragraphs =
        Paragraphs(QString::fromUtf8(testsupport::ReadAll(fileName)));
    ASSERT_GE(paragraphs.size(), 2);
    EXPECT_EQ(paragraphs[0].value("Format"),
              QStringLiteral("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    EXPECT_EQ(paragraphs[1].value("Files"), QStringLiteral("*"));
    QStringList named, given;
    for (const auto& p : paragraphs.mid(1)) {
        EXPECT_TRUE(p.contains("License")) << p.keys().join(',').toStdString();
        const QString license = p.value("License");
        named << license.section('\n', 0, 0);
        if (license.contains('\n')) given << license.section('\n', 0, 0);
        if (p.contains("Files")) {
            EXPECT_FALSE(p.value("Copyright").isEmpty());
        }
    }
    for (const QString& name : named)
        EXPECT_TRUE(given.contains(name)) << name.toStdString() << " has no text";
}

// A changelog compressed as Debian asks (gzip -9n: best compression, no name, no time), whose
// newest entry is the version of the package and reads as a Debian changelog.
void ExpectDebianChangelog(const QString& fileName, const QString& version) {
    const QByteArray gz = testsupport::ReadAll(fileName);
    ASSERT_GE(gz.size(), 18);
    EXPECT_EQ(gz.left(3), QByteArray("\x1f\x8b\x08", 3)); // gzip, deflate
    EXPECT_EQ(gz[3] & 0x08, 0) << "the original name is stored";
    EXPECT_EQ(gz.mid(4, 4), QByteArray(4, '\0')) << "a time is stored";
    EXPECT_EQ(gz[8], '\x02') << "not compressed with -9";
    QTemporaryDir dir;
    const QString plain = dir.filePath("changelog");
    const ToolRun unpack = RunTool(QStringLiteral("gzip"), {"-dc", fileName});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
    testsupport::WriteFile(plain, unpack.output.toUtf8());
    const ToolRun parsed =
        RunTool(QStringLiteral("dpkg-parsechangelog"), {"-l", plain, "--show-field", "Version"});
    EXPECT_EQ(parsed.exitCode, 0) << parsed.output.toStdString();
    EXPECT_EQ(parsed.output.trimmed(), version) << parsed.output.toStdString();
    EXPECT_TRUE(unpack.output.startsWith("nimbrell (" + version + ") ")) << unpack.output.toStdString();
}

} // namespace

TEST(Install, PutsTheProgramItsEntryItsIconAndItsTypesUnderThePrefix) {
    QTemporaryDir prefix;
    const ToolRun install = RunTool(QStringLiteral(NIMBRELL_CMAKE),
                                    {"--install", NIMBRELL_BINARY_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    EXPECT_EQ(FilesUnder(prefix.path()), kInstalled);

    const QString entry = prefix.filePath("share/applications/nimbrell.desktop");
    const ToolRun validate = RunTool(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.exitCode, 0) << validate.output.toStdString();
    EXPECT_EQ(validate.output, QString()) << validate.output.toStdString(); // no warning, no hint
    EXPECT_EQ(EntryValue(entry, "Exec"), QStringLiteral("nimbrell %F"));
    EXPECT_EQ(EntryValue(entry, "Icon"), QStringLiteral("nimbrell"));
    EXPECT_EQ(EntryValue(entry, "Categories"), QStringLiteral("Office;Finance;"));
    // OFX, QFX, QBO and QIF, not PDF: a PDF opens in the user's reader.
    EXPECT_EQ(EntryValue(entry, "MimeType"),
              QStringLiteral(
                  "application/x-ofx;application/vnd.intu.qfx;application/vnd.intu.qbo;application/x-qw;"));
    // The system knows QIF (application/x-qw); the package teaches it the other three.
    const QMap<QString, QStringList> declared =
        DeclaredTypes(prefix.filePath("share/mime/packages/nimbrell.xml"));
    EXPECT_EQ(declared, (QMap<QString, QStringList>{{"application/x-ofx", {"*.ofx"}},
                                                    {"application/vnd.intu.qfx", {"*.qfx"}},
                                                    {"application/vnd.intu.qbo", {"*.qbo"}}}));

    // The installed program works away from the build folder.
    QTemporaryDir home;
    const QString out = home.filePath("out.qfx");
    const ToolRun convert = RunTool(prefix.filePath("bin/nimbrell"),
                                    {testsupport::FixturePath("../../samples/sample.ofx"), out}, home.path());
    EXPECT_EQ(convert.exitCode, 0) << convert.output.toStdString();
    EXPECT_TRUE(testsupport::ReadAll(out).contains("<STMTTRN>"));
}

TEST(Install, TheDebianPackageHoldsTheSameUnderUsrAndNamesItsLibraries) {
    QTemporaryDir out;
    const ToolRun pack =
        RunTool(QStringLiteral(NIMBRELL_CPACK),
                {"-G", "DEB", "--config", NIMBRELL_BINARY_DIR "/CPackConfig.cmake", "-B", out.path()});
    ASSERT_EQ(pack.exitCode, 0) << pack.output.toStdString();
    const QStringList debs = QDir(out.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << pack.output.toStdString();
    const QString deb = out.filePath(debs.first());
    QTemporaryDir root;
    const ToolRun extract = RunTool(QStringLiteral("dpkg-deb"), {"--extract", deb, root.path()});
    ASSERT_EQ(extract.exitCode, 0) << extract.output.toStdString();
    QStringList expected;
    for (const QString& file : kInstalled)
        expected << QStringLiteral("usr/") + file;
    EXPECT_EQ(FilesUnder(root.path()), expected);
    ExpectMachineReadableCopyright(root.filePath("usr/share/doc/nimbrell/copyright"));
    const ToolRun version = RunTool(QStringLiteral("dpkg-deb"), {"--field", deb, "Version"});
    ExpectDebianChangelog(root.filePath("usr/share/doc/nimbrell/changelog.Debian.gz"),
                          version.output.trimmed());
    const ToolRun depends = RunTool(QStringLiteral("dpkg-deb"), {"--field", deb, "Depends"});
    // Found by the libraries the program links, and libcurl, which it opens at its first request.
    for (const char* package : {"libqt6widgets6", "libpoppler-cpp0v5", "libqpdf29", "libsodium23",
                                "libfreexl1", "zlib1g", "libcurl4"})
        EXPECT_TRUE(depends.output.contains(QLatin1String(package)))
            << package << " missing in: " << depends.output.toStdString();
}
