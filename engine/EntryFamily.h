// The five per-channel entry families of the main window: speaker
// sensitivity, distance, amplifier rating, signal level difference and
// receiver level, each one field per channel (senLF … recCR).
//
// The enumerator order is the order in which a calculation reads them: all
// eight sensitivities first, then all distances, and so on, so a failed
// read leaves the later families as the previous run left them. Tables
// indexed by a family follow that order; followsFamilyOrder() lets the
// compiler check them.
#pragma once

#include <array>
#include <string_view>

namespace zelmora {

enum class Family : int { sen, dis, amp, sig, rec };

inline constexpr int kFamilyCount = 5;

inline constexpr std::array<Family, kFamilyCount> kFamilies{Family::sen, Family::dis, Family::amp,
                                                            Family::sig, Family::rec};

// The speaker-count change resets the families in this order, and
// zelmora-calc checks a setup's fields in it.
inline constexpr std::array<Family, kFamilyCount> kResetOrder{Family::amp, Family::sen, Family::dis,
                                                              Family::sig, Family::rec};

constexpr int familyIndex(Family family) {
    return static_cast<int>(family);
}

// The prefix of the family's field names ("sen" of senLF).
constexpr std::string_view familyCode(Family family) {
    switch (family) {
    case Family::sen:
        return "sen";
    case Family::dis:
        return "dis";
    case Family::amp:
        return "amp";
    case Family::sig:
        return "sig";
    case Family::rec:
        return "rec";
    }
    return {};
}

// The one of five per-family values that belongs to `family`.
template <class T> constexpr T& byFamily(Family family, T& sen, T& dis, T& amp, T& sig, T& rec) {
    switch (family) {
    case Family::sen:
        return sen;
    case Family::dis:
        return dis;
    case Family::amp:
        return amp;
    case Family::sig:
        return sig;
    case Family::rec:
        return rec;
    }
    return rec;
}

// Whether a table of entries with a `family` member has one entry per
// family and entry i names Family(i), so it can be indexed by familyIndex().
template <class Table> constexpr bool followsFamilyOrder(const Table& table) {
    if (static_cast<int>(table.size()) != kFamilyCount) {
        return false;
    }
    for (int i = 0; i < kFamilyCount; ++i) {
        if (table[static_cast<std::size_t>(i)].family != Family(i)) {
            return false;
        }
    }
    return true;
}

static_assert(
    [] {
        for (int i = 0; i < kFamilyCount; ++i) {
            if (kFamilies[static_cast<std::size_t>(i)] != Family(i)) {
                return false;
            }
        }
        return true;
    }(),
    "kFamilies lists the families in their reading order");

} // namespace zelmora
