// Reads a setup file (JSON) into a SetupDocument, modelling the windows:
// texts as typed, "0" for what is missing, and the window's rule that
// channels not in use for the speaker count hold "0". Files without
// "format" and "version" are older setups and read as version 1; a file of
// another format or of a newer version is refused with its own message.
#pragma once

#include "setup/SetupDocument.h"
#include "setup/SetupError.h"

#include <string>
#include <variant>

namespace zelmora::setup {

std::variant<SetupDocument, SetupError> readSetupDocument(const std::string& jsonText);

} // namespace zelmora::setup
