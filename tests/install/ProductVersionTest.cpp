// One product version wherever a user or a package manager reads one: both
// programs' --version, the About box of the real main window, the newest
// release of the metainfo as `cmake --install` lays it out, and the Debian
// package's version as the build gives it to CPack and as the changelog
// states it. The caption's "major.minor.revision" is the form they share.
#include "app/windows/main/frmdB.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelmora::testing {
namespace {

// What a place says, or why it could not be read.
struct Reading {
    std::string place;
    QString version;
    QString problem;
};

// The standard output of `program arguments`, trimmed; a failed run is a
// problem of its own.
Reading
outputOf(const std::string& place, const QString& program, const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {place,
                {},
                QStringLiteral("%1 %2 failed: %3")
                    .arg(program, arguments.join(QLatin1Char(' ')),
                         QString::fromUtf8(process.readAllStandardError()))};
    }
    return {place, QString::fromUtf8(process.readAllStandardOutput()).trimmed(), {}};
}

// "zelmora 0.1.8" -> "0.1.8".
Reading versionLine(const std::string& place, const QString& program, const QString& name) {
    Reading read = outputOf(place, program, {QStringLiteral("--version")});
    const QString prefix = name + QLatin1Char(' ');
    if (read.problem.isEmpty() && !read.version.startsWith(prefix)) {
        read.problem = QStringLiteral("'%1' does not begin with '%2'").arg(read.version, prefix);
    }
    read.version.remove(0, prefix.size());
    return read;
}

// The first <release> of the metainfo is the newest, as AppStream orders them.
Reading newestRelease(const std::string& place, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {place, {}, QStringLiteral("cannot read ") + path};
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("release")) {
            return {place, xml.attributes().value(QLatin1String("version")).toString(), {}};
        }
    }
    if (xml.hasError()) {
        return {place, {}, path + QStringLiteral(": ") + xml.errorString()};
    }
    return {place, {}, QStringLiteral("no <release> in ") + path};
}

Reading installedMetainfo(const std::string& place) {
    QTemporaryDir destdir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), destdir.path());
    const Reading install =
        outputOf(place, QStringLiteral(ZELMORA_CMAKE_COMMAND),
                 {QStringLiteral("--install"), QStringLiteral(ZELMORA_BUILD_DIR),
                  QStringLiteral("--prefix"), QStringLiteral("/usr")},
                 environment);
    if (!install.problem.isEmpty()) {
        return install;
    }
    return newestRelease(
        place, destdir.filePath(QStringLiteral("usr/" ZELMORA_INSTALL_DATADIR
                                               "/metainfo/" ZELMORA_APP_ID ".metainfo.xml")));
}

// CPack's settings as this build wrote them.
Reading packageVersion(const std::string& place) {
    QFile file(QStringLiteral(ZELMORA_BUILD_DIR "/CPackConfig.cmake"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {place, {}, QStringLiteral("cannot read ") + file.fileName()};
    }
    static const QRegularExpression kVersion(
        QStringLiteral(R"re(^set\(CPACK_PACKAGE_VERSION "([^"]*)"\)$)re"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = kVersion.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch()) {
        return {place, {}, QStringLiteral("no CPACK_PACKAGE_VERSION in ") + file.fileName()};
    }
    return {place, match.captured(1), {}};
}

// "0.1.8-1": the upstream version before the packaging's revision.
Reading changelogVersion(const std::string& place) {
    Reading read =
        outputOf(place, QStringLiteral("dpkg-parsechangelog"),
                 {QStringLiteral("-l"), QStringLiteral(ZELMORA_SOURCE_DIR "/dist/debian/changelog"),
                  QStringLiteral("-S"), QStringLiteral("Version")});
    read.version = read.version.section(QLatin1Char('-'), 0, 0);
    return read;
}

class AnyBox final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        return MessageBoxAnswer::Ok;
    }
    std::vector<MessageBoxRequest> shown;
};

// The About box of the real main window, opened from its Help menu.
Reading aboutBox(const std::string& place) {
    AnyBox boxes;
    WindowingLayer layer{boxes, 96.0};
    RecordingExit exit;
    ProgramWindows programWindows{exit};
    RecordingHelp help;
    const auto window = std::make_unique<frmdB>(
        WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
    window->show();
    auto* about = window->findChild<QAction*>(QStringLiteral("actionAbout"));
    if (about == nullptr) {
        return {place, {}, QStringLiteral("the main window has no actionAbout")};
    }
    about->trigger();
    if (boxes.shown.size() != 1) {
        return {place, {}, QStringLiteral("About showed %1 boxes").arg(boxes.shown.size())};
    }
    const QString text = QString::fromStdString(boxes.shown.front().text);
    static const QRegularExpression kCaption(QStringLiteral(R"(^Zelmora \(Version (\S+) Beta\))"));
    const QRegularExpressionMatch match = kCaption.match(text);
    if (!match.hasMatch()) {
        return {place, {}, QStringLiteral("no version in the About text: ") + text};
    }
    return {place, match.captured(1), {}};
}

TEST(ProductVersion, EveryPlaceSaysTheVersionZelmoraPrints) {
    const Reading program = versionLine("zelmora --version", QStringLiteral(ZELMORA_PROGRAM),
                                        QStringLiteral("zelmora"));
    ASSERT_TRUE(program.problem.isEmpty()) << program.problem.toStdString();
    // The caption's form, never the four-part file version.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^\d+\.\d+\.\d+$)")).match(program.version).hasMatch())
        << program.version.toStdString();

    const std::vector<Reading> others = {
        versionLine("zelmora-calc --version", QStringLiteral(ZELMORA_CALC_PROGRAM),
                    QStringLiteral("zelmora-calc")),
        aboutBox("the About box"),
        installedMetainfo("the installed metainfo's newest release"),
        packageVersion("the package version CPack is given"),
        changelogVersion("the Debian changelog's upstream version"),
    };
    for (const Reading& other : others) {
        EXPECT_TRUE(other.problem.isEmpty()) << other.place << ": " << other.problem.toStdString();
        EXPECT_EQ(other.version, program.version) << other.place;
    }
}

} // namespace
} // namespace zelmora::testing
