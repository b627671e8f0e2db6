#include "app/startup/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <initializer_list>

namespace zelmora {

namespace {

// Options the application object reads itself (QGuiApplication and
// QApplication on X11 and Wayland). They are listed so that the parser
// accepts them, hidden because the manual page explains them once.
constexpr std::initializer_list<const char*> qtOptionsWithValue = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "display",
    "geometry",      "name",
    "title",         "visual",
    "style",         "stylesheet"};
constexpr std::initializer_list<const char*> qtFlags = {"reverse", "widgetcount", "nograb",
                                                        "dograb",  "sync",        "testability"};

QCommandLineOption hidden(QCommandLineOption option) {
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// Built afresh for read() and helpText(): a parser keeps the state of its
// last parse.
struct ProgramParser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Print the version and exit; needs no display.")};

    ProgramParser() {
        parser.setApplicationDescription(
            QStringLiteral("How loud a home-theatre loudspeaker system can play.\n"
                           "Also takes the options every Qt program takes, such as "
                           "-platform NAME or -style NAME."));
        // Qt's own options are single-dash words such as -platform.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(
            QStringLiteral("SETUP"),
            QStringLiteral("A setup file (.json) to open and calculate at start."),
            QStringLiteral("[SETUP]"));
        for (const char* name : qtOptionsWithValue) {
            parser.addOption(hidden(
                QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"))));
        }
        for (const char* name : qtFlags) {
            parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name))));
        }
    }
};

} // namespace

CommandLine CommandLine::read(const QStringList& arguments) {
    ProgramParser program;
    CommandLine line;
    if (!program.parser.parse(arguments)) {
        line.action = Action::Refuse;
        line.error = program.parser.errorText();
        return line;
    }
    if (program.parser.isSet(program.help)) {
        line.action = Action::ShowHelp;
        return line;
    }
    if (program.parser.isSet(program.version)) {
        line.action = Action::ShowVersion;
        return line;
    }
    // One setup opens with the window; a second word is a mistake, not
    // something to ignore.
    const QStringList positional = program.parser.positionalArguments();
    if (positional.size() > 1) {
        line.action = Action::Refuse;
        line.error = QStringLiteral("Unexpected argument '%1'.").arg(positional.at(1));
        return line;
    }
    line.setupFile = positional.value(0);
    line.platform = program.parser.value(QStringLiteral("platform"));
    line.display = program.parser.value(QStringLiteral("display"));
    return line;
}

QString CommandLine::helpText() {
    return ProgramParser().parser.helpText();
}

} // namespace zelmora
