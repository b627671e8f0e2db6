#include "app/services/HelpConnection.h"

#include "app/services/InstallLayout.h"

namespace zelmora {

HelpConnection::HelpConnection(help::HelpAccess& access) : access_(access) {
    access_.setHelpFile(programHelpFile());
}

std::string HelpConnection::programHelpFile() {
    return InstallLayout::ofThisProgram().helpFile().toStdString();
}

void HelpConnection::showHelpTopic(int topic) {
    access_.ShowHelpTopic(topic);
}

void HelpConnection::closeHelp() {
    access_.CloseHelp();
}

} // namespace zelmora
