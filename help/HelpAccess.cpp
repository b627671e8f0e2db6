#include "HelpAccess.h"

namespace zelmora::Vuvivoru {

HelpAccess::HelpAccess(platform::HelpPlatform services) : m_services(services) {}

std::string HelpAccess::HelpFileIn(const std::string& programFolder) {
    return programFolder + platform::kPathSeparator + kHelpFileName;
}

HTMLHelp& HelpAccess::EnsureProgramHelp() {
    if (!m_programHelp) {
        m_programHelp.emplace(m_services);
    }
    return *m_programHelp;
}

void HelpAccess::ShowHelpTopic(int topic) {
    HTMLHelp& help = EnsureProgramHelp();
    help.CHMFile(m_helpFile);
    help.HHTopicID(static_cast<std::int32_t>(topic));
    help.HHDisplayContents(0);
    // The contents pane stays; the topic picks the page beside it. Only
    // when the contents call brought a window up, so a missing file is
    // reported once, not twice.
    if (help.LastViewerHandle() != 0) {
        help.HHDisplayTopicID(0);
    }
}

void HelpAccess::CloseHelp() {
    EnsureProgramHelp().HHClose();
    m_programHelp.reset();
}

} // namespace zelmora::Vuvivoru
