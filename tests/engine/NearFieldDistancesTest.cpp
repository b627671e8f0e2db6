#include "engine/NearFieldDistances.h"

#include <gtest/gtest.h>

namespace zelmora {
namespace {

TEST(NearFieldDistance, ListsOfBothUnits) {
    EXPECT_DOUBLE_EQ(nearFieldDistance(0, DistanceUnit::Feet), 1.0);
    EXPECT_DOUBLE_EQ(nearFieldDistance(18, DistanceUnit::Feet), 2.5);
    EXPECT_DOUBLE_EQ(nearFieldDistance(27, DistanceUnit::Feet), 3.25);
    EXPECT_DOUBLE_EQ(nearFieldDistance(0, DistanceUnit::Meters), 0.30);
    EXPECT_DOUBLE_EQ(nearFieldDistance(70, DistanceUnit::Meters), 1.0);
    // The near-field selector's caption picks the list: only "feet" is feet.
    EXPECT_DOUBLE_EQ(nearFieldDistance(0, distanceUnitNamed("anything else")), 0.30);
}

} // namespace
} // namespace zelmora
