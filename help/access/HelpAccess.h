// The program's access to its help file: the program-wide help object
// `ProgramHelp` and the two procedures the windows call, `ShowHelpTopic`
// ("&Help" of a window, with its topic number) and `CloseHelp` (shut-down).
// The program (main.cpp) owns one HelpAccess for the whole run; the
// windows reach it only through their help seam (HelpConnection), which
// also gives it the help file's path once, at start-up. Every help call
// goes through the one `ProgramHelp` object it keeps.
#pragma once

#include <optional>
#include <string>

#include "help/htmlhelp/HTMLHelp.h"
#include "help/platform/HelpPlatform.h"

namespace zelmora::help {

inline constexpr char kHelpFileName[] = "ZelmoraHelp.chm";

class HelpAccess {
public:
    explicit HelpAccess(HelpPlatform services);

    // The program's folder joined with the help file's name by this
    // platform's separator.
    static std::string helpFileIn(const std::string& programFolder);

    // The program's help-file setting, read by every ShowHelpTopic.
    void setHelpFile(std::string path) { helpFile_ = std::move(path); }
    const std::string& helpFile() const { return helpFile_; }

    // Opens the help file on its contents pane and, when a help window came
    // up, shows the page the topic number stands for in the file's context
    // map (0 main window, 3 advanced window). A missing file gives the help
    // class's warning once.
    void ShowHelpTopic(int topic);

    // Closes every help window and releases the help object; harmless when
    // no help window is open, and safe to call again.
    void CloseHelp();

    // The current help object; empty before the first use and after CloseHelp.
    HTMLHelp* ProgramHelp() { return programHelp_ ? &*programHelp_ : nullptr; }

private:
    HTMLHelp& ensureProgramHelp();

    HelpPlatform services_;
    std::string helpFile_;
    std::optional<HTMLHelp> programHelp_;
};

} // namespace zelmora::help
