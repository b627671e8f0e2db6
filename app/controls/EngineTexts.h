// The engine's texts as the windows show them: its fixed texts (channel
// codes, family prefixes, unit names), all ASCII, the entry fields' system
// names made of them, and its UTF-8 texts (the headroom report's words).
#pragma once

#include "engine/ChannelSet.h"
#include "engine/EntryFamily.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace zelmora {

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList utf8List(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        list << utf8(text);
    }
    return list;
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
