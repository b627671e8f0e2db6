// Joins the windows' help seam to the help component: "&Help" opens the
// program's help file (the windowing layer's help-file setting, written at
// start-up) on a topic, and shut-down closes every help window.
#pragma once

#include "HelpAccess.h"
#include "HelpSeam.h"

namespace zelmora {

class WindowingLayer;

class HelpConnection final : public HelpSeam {
public:
    explicit HelpConnection(Vuvivoru::HelpAccess& access) : access_(access) {}

    // The layer holds the program's help-file setting; it is read at every
    // call, so a later change of the setting is honoured.
    void readHelpFileFrom(const WindowingLayer& layer) { layer_ = &layer; }

    void showHelpTopic(int topic) override;
    void closeHelp() override;

private:
    Vuvivoru::HelpAccess& access_;
    const WindowingLayer* layer_ = nullptr;
};

} // namespace zelmora
