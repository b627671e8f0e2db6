// The program's command line, read with the toolkit's parser before the
// toolkit itself starts, so that --help, --version and a mistyped option are
// answered without a display. The options every Qt program takes (-platform,
// -style, ...) are accepted and left for the application object to apply;
// the window-system ones are kept here because the display check needs them.
#pragma once

#include <QString>
#include <QStringList>

namespace zelmora {

struct CommandLine {
    enum class Action {
        Run,         // start the windows
        ShowHelp,    // print helpText() and end successfully
        ShowVersion, // print the version and end successfully
        Refuse,      // print `error` and end with a usage error
    };

    Action action = Action::Run;
    // One line saying what is wrong, without the program's name; for Refuse.
    QString error;
    // The values of -platform and -display, empty when not given.
    QString platform;
    QString display;
    // The setup file to open at start, as given; empty when none.
    QString setupFile;

    // `arguments` starts with the program's own name, as argv does.
    static CommandLine read(const QStringList& arguments);
    // The usage text --help prints. Its first line names the program as the
    // running application object was started; without one the toolkit
    // writes a placeholder.
    static QString helpText();
};

} // namespace zelmora
