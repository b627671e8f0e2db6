// The eight playback channels, the three orders in which the program lists
// them, and which channels take part for each speaker count. Every place that
// lists channels or asks "is this channel in use?" goes through this file.
#pragma once

#include <array>
#include <string_view>

namespace zelmora {

// Channels in report order; the enumerator value is the report-order index
// (record index, PowerTable column, result-line column).
enum class Channel : int { LF, RF, CF, LS, RS, LR, RR, CR };

inline constexpr int kChannelCount = 8;
inline constexpr int kMinSpeakers = 1;
inline constexpr int kMaxSpeakers = 7;

// Records, PowerTable columns, result columns, details lines, limiting-channel search.
inline constexpr std::array<Channel, kChannelCount> kReportOrder{
    Channel::LF, Channel::RF, Channel::CF, Channel::LS,
    Channel::RS, Channel::LR, Channel::RR, Channel::CR};

// Rows of the advanced window and the argument order of allowMulti.
inline constexpr std::array<Channel, kChannelCount> kEntryOrder{
    Channel::LF, Channel::RF, Channel::CF, Channel::LS,
    Channel::RS, Channel::CR, Channel::LR, Channel::RR};

// Parameter order of SumLevels.
inline constexpr std::array<Channel, kChannelCount> kSummingOrder{
    Channel::LF, Channel::RF, Channel::LS, Channel::RS,
    Channel::LR, Channel::RR, Channel::CR, Channel::CF};

constexpr int reportIndex(Channel c) {
    return static_cast<int>(c);
}

// Row of the channel in entry order (the advanced window's row index).
constexpr int entryIndex(Channel c) {
    for (int i = 0; i < kChannelCount; ++i) {
        if (kEntryOrder[i] == c) {
            return i;
        }
    }
    return -1;
}

// The two-letter code ("LF" … "CR") shown in labels, the details pane and messages.
constexpr std::string_view channelCode(Channel c) {
    constexpr std::array<std::string_view, kChannelCount> codes{"LF", "RF", "CF", "LS",
                                                                "RS", "LR", "RR", "CR"};
    return codes[static_cast<std::size_t>(c)];
}

// Whether channel c takes part with n speakers. Any n outside 1..7 has no
// active channel. CF is the one front channel missing at n = 4; CR is used
// only at n = 6, where 7 speakers replace it with the LR/RR pair.
constexpr bool isActive(Channel c, int n) {
    if (n < kMinSpeakers || n > kMaxSpeakers) {
        return false;
    }
    switch (c) {
    case Channel::LF:
        return true;
    case Channel::RF:
        return n > 1;
    case Channel::CF:
        return n == 3 || n == 5 || n == 6 || n == 7;
    case Channel::LS:
    case Channel::RS:
        return n > 3;
    case Channel::CR:
        return n == 6;
    case Channel::LR:
    case Channel::RR:
        return n == 7;
    }
    return false;
}

} // namespace zelmora
