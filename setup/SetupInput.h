// What the engine calculates from a setup: the document's texts moved into
// the run input, the advanced rows into the advanced window's entry order,
// and the near-field unit following the main unit as the windows keep it.
#pragma once

#include "EngineState.h"
#include "SetupDocument.h"

namespace zelmora::setup {

// `decimalMark` is the mark the texts were typed with: '.' for setup files
// (where a number written with a decimal comma, as older versions saved it
// under a comma locale, reads as that number too), the locale's for texts
// taken from the windows.
PeakSplInput peakSplInput(const SetupDocument& doc, char decimalMark = '.');

} // namespace zelmora::setup
