// The engine's fixed texts (channel codes, family prefixes, unit names) as
// the windows show them, and the entry fields' system names made of them.
// All of them are ASCII.
#pragma once

#include "ChannelSet.h"
#include "EntryFamily.h"

#include <QString>

#include <string_view>

namespace zelmora {

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// "LF" … "CR".
inline QString codeText(Channel channel) {
    return latin1(channelCode(channel));
}

// The system name of a main-window entry field: "senLF" … "recCR".
inline QString fieldName(Family family, Channel channel) {
    return latin1(familyCode(family)) + codeText(channel);
}

} // namespace zelmora
