// Joins the windows' help seam to the help component: "&Help" opens the
// program's help file on a topic, and shut-down closes every help window.
//
// The help file's path has one owner, the help access: the connection gives
// it programHelpFile() when it is made, before any window can ask for help.
#pragma once

#include "app/services/HelpSeam.h"
#include "help/access/HelpAccess.h"

#include <string>

namespace zelmora {

class HelpConnection final : public HelpSeam {
public:
    explicit HelpConnection(help::HelpAccess& access);

    // ZelmoraHelp.chm where the running program's layout keeps it.
    static std::string programHelpFile();

    void showHelpTopic(int topic) override;
    void closeHelp() override;

private:
    help::HelpAccess& access_;
};

} // namespace zelmora
