// What the engine calculates from a setup: the document's texts moved into
// the run input, the advanced rows into the advanced window's entry order,
// and the near-field lists' unit.
#pragma once

#include "engine/EngineState.h"
#include "engine/SystemHeadroom.h"
#include "setup/SetupDocument.h"

namespace zelmora::setup {

// The one way from a document to a run, for the windows and zelmora-calc.
// `doc` writes its numbers with "." (a file read from disk gets there by
// withDecimalPoints(), which reads an older file's decimal commas);
// `decimalMark` is the user's: the run reads the texts as that user would
// have typed them (typedText()), and writes its own numbers with it.
PeakSplInput peakSplInput(const SetupDocument& doc, char decimalMark = '.');

// The height channels and subwoofers of `doc` as the system's headroom
// reads them, their texts as typed with `decimalMark`.
SystemHeadroomInput systemHeadroomInput(const SetupDocument& doc, char decimalMark = '.');

// Whether `doc` holds height channels or subwoofers to report on.
bool holdsWholeSystem(const SetupDocument& doc);

} // namespace zelmora::setup
