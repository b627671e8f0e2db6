#include "help/access/HelpAccess.h"

namespace zelmora::help {

HelpAccess::HelpAccess(HelpPlatform services) : services_(services) {}

std::string HelpAccess::helpFileIn(const std::string& programFolder) {
    return programFolder + kPathSeparator + kHelpFileName;
}

HTMLHelp& HelpAccess::ensureProgramHelp() {
    if (!programHelp_) {
        programHelp_.emplace(services_);
    }
    return *programHelp_;
}

void HelpAccess::ShowHelpTopic(int topic) {
    HTMLHelp& help = ensureProgramHelp();
    help.CHMFile(helpFile_);
    help.HHTopicID(static_cast<std::int32_t>(topic));
    help.HHDisplayContents(0);
    // The contents pane stays; the topic picks the page beside it. Only
    // when the contents call brought a window up, so a missing file is
    // reported once, not twice.
    if (help.lastViewerHandle() != 0) {
        help.HHDisplayTopicID(0);
    }
}

void HelpAccess::CloseHelp() {
    ensureProgramHelp().HHClose();
    programHelp_.reset();
}

} // namespace zelmora::help
