#include "HelpConnection.h"

#include <QCoreApplication>

namespace zelmora {

HelpConnection::HelpConnection(Vuvivoru::HelpAccess& access) : access_(access) {
    access_.setHelpFile(programHelpFile());
}

std::string HelpConnection::programHelpFile() {
    return Vuvivoru::HelpAccess::HelpFileIn(QCoreApplication::applicationDirPath().toStdString());
}

void HelpConnection::showHelpTopic(int topic) {
    access_.ShowHelpTopic(topic);
}

void HelpConnection::closeHelp() {
    access_.CloseHelp();
}

} // namespace zelmora
