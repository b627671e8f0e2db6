// Reads a SETUP.json document into the engine's run input, modelling the
// main window: texts as typed, "0" for what is missing, and the window's
// rule that channels not in use for the speaker count hold "0".
#pragma once

#include "EngineState.h"

#include <string>
#include <variant>

namespace zelmora::cli {

struct SetupError {
    std::string message; // names what is wrong
};

std::variant<PeakSplInput, SetupError> readSetup(const std::string& jsonText);

} // namespace zelmora::cli
