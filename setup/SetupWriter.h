// Writes a SetupDocument as a setup file: "format" and "version" first,
// then every value of the windows in a fixed key order (channels in report
// order, fields amp, sen, dis, sig, rec), two-space indentation and a final
// newline, so saving the same setup twice gives the same bytes and a
// version-control diff shows only what changed. Every channel is written,
// also those not in use (they hold "0"), so the file is the whole state.
#pragma once

#include "setup/SetupDocument.h"

#include <string>

namespace zelmora::setup {

// Texts are written as JSON strings exactly as they stand. A text that is
// not valid UTF-8 (which no window or setup file can produce) has its bad
// bytes written as U+FFFD rather than failing the save.
std::string writeSetupDocument(const SetupDocument& doc);

} // namespace zelmora::setup
