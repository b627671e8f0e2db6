// Twips sizes that both windows lay their channel rows out with.
#pragma once

namespace zelmora {

inline constexpr int kFieldWidth = 615;     // an entry field
inline constexpr int kFieldHeight = 285;    // an entry field, and the labels beside it
inline constexpr int kSelectorHeight = 315; // a drop-down selector
inline constexpr int kRowStep = 360;        // from one channel row to the next

} // namespace zelmora
