// The built program started without a display, as a user would start it from
// a terminal on a machine with no desktop: what --help, --version, a mistake
// and a plain start print, and how each ends.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

// No variable that could give the toolkit a window system is passed on;
// `extra` adds some back.
ProgramRun runWithoutDisplay(const QStringList& arguments, const QStringList& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& assignment : extra) {
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZELMORA_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitStatus = program.exitStatus();
    run.exitCode = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;
    std::vector<const char*> environment;
    int exitCode;
    // Texts standard output, or the one line on standard error, must hold.
    std::vector<const char*> outHolds;
    std::vector<const char*> errHolds;
};

const std::vector<CommandLineCase> kCases = {
    {"Help", {"--help"}, {}, 0, {"Usage:", "--help", "--version"}, {}},
    {"HelpShort", {"-h"}, {}, 0, {"Usage:", "--version"}, {}},
    {"HelpBeforeAMistake", {"--help", "extra.json"}, {}, 0, {"Usage:"}, {}},
    {"Version", {"--version"}, {}, 0, {"zelmora " ZELMORA_EXPECTED_VERSION "\n"}, {}},
    {"UnknownOption",
     {"--colour=red"},
     {},
     2,
     {},
     {"zelmora: ", "Unknown option 'colour'", "--help"}},
    {"UnknownSingleDashOption", {"-x"}, {}, 2, {}, {"Unknown option 'x'"}},
    {"MissingValueOfAQtOption", {"-platform"}, {}, 2, {}, {"zelmora: ", "'-platform'"}},
    {"SecondSetup", {"a.json", "b.json"}, {}, 2, {}, {"zelmora: ", "'b.json'"}},
    {"OneSetupIsTakenThenTheDisplayChecked",
     {"setup.json"},
     {},
     2,
     {},
     {"zelmora: cannot open a display"}},
    {"NoDisplay", {}, {}, 2, {}, {"zelmora: cannot open a display", "DISPLAY", "WAYLAND_DISPLAY"}},
    {"NoDisplayForX11", {}, {"QT_QPA_PLATFORM=xcb"}, 2, {}, {"cannot open a display", "'xcb'"}},
    {"NoDisplayForAQtOption",
     {"-platform", "xcb"},
     {"QT_QPA_PLATFORM=offscreen"},
     2,
     {},
     {"cannot open a display", "'xcb'"}},
    {"NoDisplayAfterAStyleOption", {"-style", "fusion"}, {}, 2, {}, {"cannot open a display"}},
    {"NoDisplayAfterAQtFlag", {"-reverse"}, {}, 2, {}, {"cannot open a display"}},
};

// Failures name the row, not its bytes.
void PrintTo(const CommandLineCase& row, std::ostream* out) {
    *out << row.name;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersWithoutADisplay) {
    const CommandLineCase& row = GetParam();
    QStringList arguments;
    for (const char* argument : row.arguments) {
        arguments.append(QString::fromUtf8(argument));
    }
    QStringList environment;
    for (const char* assignment : row.environment) {
        environment.append(QString::fromUtf8(assignment));
    }
    const ProgramRun run = runWithoutDisplay(arguments, environment);

    // An abort from the toolkit is a crash, and its message names it.
    ASSERT_EQ(run.exitStatus, QProcess::NormalExit) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Aborted")));
    EXPECT_FALSE(run.err.contains(QStringLiteral("qt.qpa")));
    for (const char* text : row.outHolds) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << "missing '" << text << "' in:\n"
                                                               << run.out.toStdString();
    }
    if (row.errHolds.empty()) {
        EXPECT_EQ(run.err, QString());
        return;
    }
    EXPECT_EQ(run.out, QString());
    // One line, ended by its newline.
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(u'\n')) << run.err.toStdString();
    for (const char* text : row.errHolds) {
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(text)))
            << "missing '" << text << "' in: " << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
