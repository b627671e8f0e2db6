// When the program refuses to start for want of a display, and when it
// leaves the decision to the toolkit: the window system asked for by
// -platform or QT_QPA_PLATFORM against the display variables that are set.
#include "app/startup/DisplayCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using zelmora::DisplayEnvironment;
using zelmora::missingDisplay;

struct DisplayCase {
    const char* name;
    const char* platformOption;
    const char* displayOption;
    DisplayEnvironment environment;
    bool missing;
};

DisplayEnvironment environment(const char* platform, const char* display, const char* wayland) {
    return {QString::fromUtf8(platform), QString::fromUtf8(display), QString::fromUtf8(wayland)};
}

const std::vector<DisplayCase> kCases = {
    {"NothingSet", "", "", environment("", "", ""), true},
    {"X11Display", "", "", environment("", ":0", ""), false},
    {"WaylandDisplay", "", "", environment("", "", "wayland-0"), false},
    {"DisplayOption", "", ":1", environment("", "", ""), false},
    {"X11WithoutDisplay", "", "", environment("xcb", "", "wayland-0"), true},
    {"X11WithDisplay", "", "", environment("xcb", ":0", ""), false},
    {"X11WithPlatformArguments", "", "", environment("xcb:nograb", "", ""), true},
    {"WaylandWithoutWaylandDisplay", "", "", environment("wayland", ":0", ""), true},
    {"WaylandEglWithWaylandDisplay", "", "", environment("wayland-egl", "", "wayland-1"), false},
    {"FallbackListFindsX11", "", "", environment("wayland;xcb", ":0", ""), false},
    {"FallbackListWithoutAnyDisplay", "", "", environment("wayland;xcb", "", ""), true},
    {"FallbackToOffscreen", "", "", environment("xcb;offscreen", "", ""), false},
    {"Offscreen", "", "", environment("offscreen", "", ""), false},
    {"PlatformOfItsOwn", "", "", environment("vnc:size=800x600", "", ""), false},
    {"OptionOverridesOffscreenVariable", "xcb", "", environment("offscreen", "", ""), true},
    {"OptionOverridesX11Variable", "offscreen", "", environment("xcb", "", ""), false},
    {"X11WithDisplayOption", "xcb", ":2", environment("", "", ""), false},
};

// Failures name the row, not its bytes.
void PrintTo(const DisplayCase& row, std::ostream* out) {
    *out << row.name;
}

class DisplayCheck : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, RefusesOnlyAWindowSystemWithoutItsDisplay) {
    const DisplayCase& row = GetParam();
    const auto reason = missingDisplay(QString::fromUtf8(row.platformOption),
                                       QString::fromUtf8(row.displayOption), row.environment);
    ASSERT_EQ(reason.has_value(), row.missing) << (reason ? reason->toStdString() : "");
    if (reason) {
        EXPECT_FALSE(reason->contains(u'\n'));
        EXPECT_TRUE(reason->contains(QStringLiteral("DISPLAY"))) << reason->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, DisplayCheck, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
