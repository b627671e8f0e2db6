#include "HelpConnection.h"

#include "WindowingLayer.h"

namespace zelmora {

void HelpConnection::showHelpTopic(int topic) {
    if (layer_) {
        access_.setHelpFile(layer_->helpFile().toStdString());
    }
    access_.ShowHelpTopic(topic);
}

void HelpConnection::closeHelp() {
    access_.CloseHelp();
}

} // namespace zelmora
