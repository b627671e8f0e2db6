// The main window's field enabler, which the speaker-count change runs over
// each family of entry fields and over the advanced window's two SPL
// columns: it clears eight fields and enables those of the channels in use.
#pragma once

#include "engine/ChannelSet.h"

#include <array>

class QLineEdit;

namespace zelmora {

// Sets all eight fields to "0", then enables the fields of the channels in
// use with `speakerCount` and disables the others (fields in entry order).
// A count outside 1..7 only clears the texts.
void allowMulti(int speakerCount, const std::array<QLineEdit*, kChannelCount>& fields);

} // namespace zelmora
