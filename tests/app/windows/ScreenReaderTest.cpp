// What a screen reader learns of the selectors and of the Measure Levels
// window from outside the program: the built program runs on the test's X
// server with a desktop bus of the test's own, its accessibility bus and
// registry, and this process reads it through the desktop's accessibility
// library (libatspi), as a screen reader does. Entries are chosen with the
// keys a user presses, sent through the registry. The Measure window hears
// a PulseAudio server of the test's own, or finds none.
#include "tests/app/startup/early/PrivateSessionBus.h"
#include "tests/support/PrivatePulseAudio.h"

#include <atspi/atspi.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zelmora::testing {
namespace {

using namespace std::chrono_literals;

// The X keysyms of the keys a row presses.
constexpr guint kKeyDown = 0xff54;
constexpr guint kKeyEnd = 0xff57;
constexpr guint kKeyEscape = 0xff1b;
constexpr guint kKeyF4 = 0xffc1; // opens a selector's list

constexpr auto kPatience = 10s;

// Owns a libatspi reference.
struct AccessibleDeleter {
    void operator()(AtspiAccessible* object) const { g_object_unref(object); }
};
using Accessible = std::unique_ptr<AtspiAccessible, AccessibleDeleter>;

std::string takeText(gchar* text) {
    std::string taken = text != nullptr ? text : "";
    g_free(text);
    return taken;
}

std::string nameOf(AtspiAccessible* object) {
    return takeText(atspi_accessible_get_name(object, nullptr));
}

AtspiRole roleOf(AtspiAccessible* object) {
    return atspi_accessible_get_role(object, nullptr);
}

bool hasState(AtspiAccessible* object, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool has = states != nullptr && atspi_state_set_contains(states, state);
    if (states != nullptr) {
        g_object_unref(states);
    }
    return has;
}

std::vector<Accessible> childrenOf(AtspiAccessible* object) {
    std::vector<Accessible> children;
    const gint count = atspi_accessible_get_child_count(object, nullptr);
    for (gint i = 0; i < count; ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr)) {
            children.emplace_back(child);
        }
    }
    return children;
}

// The first object below `object`, depth first, that `matches`.
Accessible findBelow(AtspiAccessible* object,
                     const std::function<bool(AtspiAccessible*)>& matches) {
    for (Accessible& child : childrenOf(object)) {
        if (matches(child.get())) {
            return std::move(child);
        }
        if (Accessible found = findBelow(child.get(), matches)) {
            return found;
        }
    }
    return nullptr;
}

Accessible findByRole(AtspiAccessible* object, AtspiRole role, const std::string& name) {
    return findBelow(object, [&](AtspiAccessible* candidate) {
        return roleOf(candidate) == role && nameOf(candidate) == name;
    });
}

// Lets libatspi take in what the buses sent, until `done` or the patience
// runs out; `done` reads the program afresh each time.
bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (true) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env(extraEnv);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        env.emplace_back(*entry);
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (const std::string& entry : env) {
        environment.push_back(const_cast<char*>(entry.c_str()));
    }
    environment.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environment.data()) !=
        0) {
        return -1;
    }
    return child;
}

void stop(pid_t& child) {
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        child = -1;
    }
}

bool nameOwned(GDBusConnection* bus, const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// The desktop's accessibility as a screen reader finds it: the bus launcher
// on the test's desktop bus, told that a screen reader runs (which is what
// makes a program speak on the accessibility bus).
class AccessibilityDesktop {
public:
    AccessibilityDesktop() {
        // No user's settings store is read or written by the launcher.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (!bus_.error().empty()) {
            error_ = bus_.error();
            return;
        }
        launcher_ = spawn({ZELMORA_ATSPI_BUS_LAUNCHER, "--launch-immediately"}, {});
        if (launcher_ <= 0) {
            error_ = "cannot start " ZELMORA_ATSPI_BUS_LAUNCHER " (scripts/setup.sh installs it)";
            return;
        }
        GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (session == nullptr) {
            error_ = "cannot reach the test's desktop bus";
            return;
        }
        if (!waitFor([&] { return nameOwned(session, "org.a11y.Bus"); })) {
            error_ = "the accessibility bus launcher never took its name";
        } else {
            GVariant* reply = g_dbus_connection_call_sync(
                session, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                g_variant_new("(ssv)", "org.a11y.Status", "ScreenReaderEnabled",
                              g_variant_new_boolean(TRUE)),
                nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            if (reply == nullptr) {
                error_ = "the accessibility bus launcher refused the screen reader's flag";
            } else {
                g_variant_unref(reply);
            }
        }
        g_object_unref(session);
        // Only now, so that libatspi finds the accessibility bus through
        // the test's desktop bus.
        if (error_.empty()) {
            atspi_init();
        }
    }
    ~AccessibilityDesktop() {
        if (error_.empty()) {
            atspi_exit();
        }
        stop(launcher_);
    }
    AccessibilityDesktop(const AccessibilityDesktop&) = delete;
    AccessibilityDesktop& operator=(const AccessibilityDesktop&) = delete;

    const std::string& error() const { return error_; }

private:
    PrivateSessionBus bus_;
    pid_t launcher_ = -1;
    std::string error_;
};

// One a process, for every suite: libatspi is set up once and taken down at
// the process's end.
AccessibilityDesktop& accessibilityDesktop() {
    static AccessibilityDesktop desktop;
    return desktop;
}

// The built program, started with its own settings folders (and
// `extraEnv`, which wins over this process's environment), and the
// application it shows the accessibility bus.
class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& extraEnv = {}) {
        const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                           ("zelmora-screen-reader-" + std::to_string(getpid()));
        home_ = home;
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        std::vector<std::string> env{
            "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
            "XDG_DATA_HOME=" + (home / "data").string(),
            "XDG_CACHE_HOME=" + (home / "cache").string(), "QT_QPA_PLATFORM=xcb"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        program_ = spawn({ZELMORA_PROGRAM}, env);
        if (program_ <= 0) {
            return;
        }
        waitFor([this] {
            application_ = applicationOf(program_);
            return application_ &&
                   findByRole(application_.get(), ATSPI_ROLE_COMBO_BOX, "Number of Speakers");
        });
    }
    ~RunningProgram() {
        application_.reset();
        stop(program_);
        std::filesystem::remove_all(home_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Forgets what libatspi keeps of the program, so the next reads ask it.
    AtspiAccessible* application() {
        if (application_) {
            atspi_accessible_clear_cache(application_.get());
        }
        return application_.get();
    }

private:
    static Accessible applicationOf(pid_t program) {
        Accessible desktop(atspi_get_desktop(0));
        for (Accessible& application : childrenOf(desktop.get())) {
            if (atspi_accessible_get_process_id(application.get(), nullptr) == guint(program)) {
                return std::move(application);
            }
        }
        return nullptr;
    }

    std::filesystem::path home_;
    pid_t program_ = -1;
    Accessible application_;
};

// What the reader learns of one selector.
struct Heard {
    std::string name;
    std::optional<std::string> text;   // no text interface: none
    std::vector<std::string> selected; // the list's items marked selected
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    out << "name \"" << heard.name << "\", text "
        << (heard.text ? "\"" + *heard.text + "\"" : std::string("(none)")) << ", selected {";
    for (const std::string& item : heard.selected) {
        out << " \"" << item << "\"";
    }
    return out << " }";
}

// `list` is the selector's list as the reader found it on its first visit,
// before the entry was chosen: a reader keeps the objects it has met.
Heard hear(AtspiAccessible* selector, AtspiAccessible* list) {
    Heard heard{nameOf(selector), std::nullopt, {}};
    if (AtspiText* text = atspi_accessible_get_text_iface(selector)) {
        heard.text = takeText(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
    }
    for (Accessible& item : childrenOf(list)) {
        if (hasState(item.get(), ATSPI_STATE_SELECTED)) {
            heard.selected.push_back(nameOf(item.get()));
        }
    }
    return heard;
}

bool press(AtspiAccessible* control, const std::string& actionName) {
    AtspiAction* action = atspi_accessible_get_action_iface(control);
    if (action == nullptr) {
        return false;
    }
    bool done = false;
    const gint count = atspi_action_get_n_actions(action, nullptr);
    for (gint i = 0; i < count && !done; ++i) {
        if (takeText(atspi_action_get_action_name(action, i, nullptr)) == actionName) {
            done = atspi_action_do_action(action, i, nullptr);
        }
    }
    g_object_unref(action);
    return done;
}

// As a reader moves the keyboard to a control.
bool grabFocus(AtspiAccessible* control) {
    AtspiComponent* component = atspi_accessible_get_component_iface(control);
    if (component == nullptr) {
        return false;
    }
    const bool grabbed = atspi_component_grab_focus(component, nullptr);
    g_object_unref(component);
    return grabbed;
}

// A key as the row presses it: a character typed, or a key by its keysym.
struct Key {
    const char* typed; // nullptr: `keysym`
    guint keysym;
};
constexpr Key typed(const char* text) {
    return {text, 0};
}
constexpr Key keyOf(guint keysym) {
    return {nullptr, keysym};
}

void send(const Key& key) {
    if (key.typed != nullptr) {
        atspi_generate_keyboard_event(0, key.typed, ATSPI_KEY_STRING, nullptr);
    } else {
        atspi_generate_keyboard_event(key.keysym, nullptr, ATSPI_KEY_SYM, nullptr);
    }
}

enum class Window { Main, Advanced };

struct ChosenCase {
    const char* row;
    Window window;
    const char* frame; // the group the selector stands in
    const char* name;  // the selector's name, its label's caption
    std::vector<Key> keys;
    const char* entry; // what the selector shows then
};
void PrintTo(const ChosenCase& c, std::ostream* out) {
    *out << c.row;
}

class SelectorsHeard : public ::testing::TestWithParam<ChosenCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(accessibilityDesktop().error(), "");
        program_ = std::make_unique<RunningProgram>();
        ASSERT_NE(program_->application(), nullptr) << "the program never reached the bus";
    }

    Accessible find(AtspiRole role, const std::string& name) {
        return findByRole(program_->application(), role, name);
    }

    // The selector `name` in the group `frame`, read afresh.
    Accessible selector(const ChosenCase& c) {
        Accessible frame = find(ATSPI_ROLE_PANEL, c.frame);
        return frame ? findByRole(frame.get(), ATSPI_ROLE_COMBO_BOX, c.name) : nullptr;
    }

    // As a user opens the advanced window and switches its frames on.
    void openAdvanced() {
        Accessible opener = find(ATSPI_ROLE_PUSH_BUTTON, "Advanced Properties");
        ASSERT_TRUE(opener);
        ASSERT_TRUE(press(opener.get(), "Press"));
        Accessible advanced;
        ASSERT_TRUE(waitFor([&] {
            advanced = find(ATSPI_ROLE_CHECK_BOX, "Enable advanced loss per distance calculations");
            return advanced != nullptr;
        }));
        ASSERT_TRUE(press(advanced.get(), "Toggle") || press(advanced.get(), "Press"));
        ASSERT_TRUE(waitFor([&] {
            Accessible ticked =
                find(ATSPI_ROLE_CHECK_BOX, "Enable advanced loss per distance calculations");
            return ticked && hasState(ticked.get(), ATSPI_STATE_CHECKED);
        }));
    }

    std::unique_ptr<RunningProgram> program_;
};

TEST_P(SelectorsHeard, EachSelectorTellsItsChosenEntry) {
    const ChosenCase& c = GetParam();
    if (c.window == Window::Advanced) {
        ASSERT_NO_FATAL_FAILURE(openAdvanced());
    }
    Accessible chosen = selector(c);
    ASSERT_TRUE(chosen) << "no selector \"" << c.name << "\" in \"" << c.frame << "\"";
    std::vector<Accessible> children = childrenOf(chosen.get());
    ASSERT_EQ(children.size(), 1u) << "a selector holds its list";
    const Accessible list = std::move(children.front());
    if (!c.keys.empty()) {
        ASSERT_TRUE(grabFocus(chosen.get()));
        ASSERT_TRUE(waitFor([&] { return hasState(selector(c).get(), ATSPI_STATE_FOCUSED); }));
        for (const Key& key : c.keys) {
            send(key);
        }
    }

    // Name, text and the list's one selected item say the entry.
    const Heard expected{c.name, std::string(c.entry), {std::string(c.entry)}};
    Heard heard;
    const bool told = waitFor([&] {
        Accessible again = selector(c);
        if (!again) {
            return false;
        }
        heard = hear(again.get(), list.get());
        return heard.name == expected.name && heard.text == expected.text &&
               heard.selected == expected.selected;
    });
    EXPECT_TRUE(told) << "heard " << heard << "\nwanted " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, SelectorsHeard,
    ::testing::Values(
        ChosenCase{
            "SpeakerCountAsItStarts", Window::Main, "Inital Setup", "Number of Speakers", {}, "2"},
        ChosenCase{"SpeakerCountTyped",
                   Window::Main,
                   "Inital Setup",
                   "Number of Speakers",
                   {typed("5")},
                   "5"},
        // The arrow keys step the selector without the list it keeps.
        ChosenCase{"SpeakerCountStepped",
                   Window::Main,
                   "Inital Setup",
                   "Number of Speakers",
                   {typed("5"), keyOf(kKeyDown)},
                   "6"},
        // Closed with Esc: the entry stays, whichever item was highlighted.
        ChosenCase{"SpeakerCountListClosed",
                   Window::Main,
                   "Inital Setup",
                   "Number of Speakers",
                   {keyOf(kKeyF4), keyOf(kKeyDown), keyOf(kKeyDown), keyOf(kKeyEscape)},
                   "2"},
        ChosenCase{"DistanceUnitAsItStarts", Window::Main, "Speaker Distance", "Units", {}, "feet"},
        ChosenCase{
            "DistanceUnitTyped", Window::Main, "Speaker Distance", "Units", {typed("m")}, "meters"},
        ChosenCase{"NearFieldDistanceAsItOpens",
                   Window::Advanced,
                   "Near Field SPL level",
                   "Near field distance LF",
                   {},
                   "1' 0\""},
        ChosenCase{"NearFieldDistanceLast",
                   Window::Advanced,
                   "Near Field SPL level",
                   "Near field distance RF",
                   {keyOf(kKeyEnd)},
                   "3' 3\""},
        ChosenCase{"NearFieldUnitStepped",
                   Window::Advanced,
                   "Near Field SPL level",
                   "Units",
                   {keyOf(kKeyDown)},
                   "meters"}),
    [](const auto& row) { return std::string(row.param.row); });

// --- The Measure Levels window ---

// What a reader says of every object below `object`, one line each: its
// role, name and text; printed when a control is missing.
void describeInto(AtspiAccessible* object, std::string& out, int depth) {
    for (Accessible& child : childrenOf(object)) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') +
               takeText(atspi_accessible_get_role_name(child.get(), nullptr)) + " \"" +
               nameOf(child.get()) + "\"";
        if (AtspiText* text = atspi_accessible_get_text_iface(child.get())) {
            out += " text \"" + takeText(atspi_text_get_text(text, 0, -1, nullptr)) + "\"";
            g_object_unref(text);
        }
        out += "\n";
        describeInto(child.get(), out, depth + 1);
    }
}
std::string describe(AtspiAccessible* object) {
    std::string out;
    describeInto(object, out, 0);
    return out;
}

std::optional<double> valueOf(AtspiAccessible* object) {
    AtspiValue* value = atspi_accessible_get_value_iface(object);
    if (value == nullptr) {
        return std::nullopt;
    }
    const double current = atspi_value_get_current_value(value, nullptr);
    g_object_unref(value);
    return current;
}

// The controls a reader reaches in the window, each by its role and the
// name it speaks; the display labels speak what they show.
struct ControlCase {
    const char* row;
    AtspiRole role;
    const char* name;
};
const ControlCase kMeasureControls[] = {
    {"OutputSelector", ATSPI_ROLE_COMBO_BOX, "Output"},
    {"LayoutSelector", ATSPI_ROLE_COMBO_BOX, "Layout"},
    {"ChannelMapping", ATSPI_ROLE_TABLE, "Channel mapping"},
    {"InputSelector", ATSPI_ROLE_COMBO_BOX, "Input"},
    {"CalibrationFile", ATSPI_ROLE_TEXT, "Calibration file"},
    {"BrowseButton", ATSPI_ROLE_PUSH_BUTTON, "Browse"},
    {"DbfsAt94", ATSPI_ROLE_TEXT, "dBFS at 94 dB"},
    {"CalibrateButton", ATSPI_ROLE_PUSH_BUTTON, "Calibrate"},
    {"BackgroundButton", ATSPI_ROLE_PUSH_BUTTON, "Measure Background"},
    {"BackgroundShown", ATSPI_ROLE_LABEL, "Background: not measured"},
    {"ChannelList", ATSPI_ROLE_LIST, "Channels"},
    {"NoiseLevel", ATSPI_ROLE_TEXT, "Noise level"},
    {"MeasureButton", ATSPI_ROLE_PUSH_BUTTON, "Play and Measure"},
    {"StopButton", ATSPI_ROLE_PUSH_BUTTON, "Stop"},
    {"AcceptButton", ATSPI_ROLE_PUSH_BUTTON, "Accept"},
    {"ReadingShown", ATSPI_ROLE_LABEL, "Reading: none"},
    {"LevelBar", ATSPI_ROLE_PROGRESS_BAR, "Level"},
    {"WeightingSelector", ATSPI_ROLE_COMBO_BOX, "Weighting"},
    {"TimeWeightingSelector", ATSPI_ROLE_COMBO_BOX, "Time weighting"},
    {"MeterButton", ATSPI_ROLE_PUSH_BUTTON, "Start or stop the meter"},
    {"ResetButton", ATSPI_ROLE_PUSH_BUTTON, "Reset"},
};

// What the program says when no sound server answers.
const std::string kNoServerMessage =
    "No sound server answers, so no audio device can be used. Start PulseAudio or PipeWire (a "
    "desktop session usually runs one), then try again.";

class MeasureWindowHeard : public ::testing::Test {
protected:
    // The program with the Measure Levels window opened from the main
    // window's View menu, with a sound server of the test's own or, with
    // `withoutServer`, PULSE_SERVER naming a socket nobody serves.
    void openMeasureWindow(bool withoutServer = false) {
        ASSERT_EQ(accessibilityDesktop().error(), "");
        std::vector<std::string> env;
        if (withoutServer) {
            env.push_back("PULSE_SERVER=unix:" + unserved_.path().string() + "/native");
        } else {
            server_.emplace();
            ASSERT_EQ(server_->error(), "");
        }
        program_ = std::make_unique<RunningProgram>(env);
        ASSERT_NE(program_->application(), nullptr) << "the program never reached the bus";
        Accessible item =
            findByRole(program_->application(), ATSPI_ROLE_MENU_ITEM, "Measure Levels…");
        ASSERT_TRUE(item) << "no menu item Measure Levels…";
        ASSERT_TRUE(press(item.get(), "Press"));
        ASSERT_TRUE(waitFor([&] { return window() != nullptr; }))
            << "the Measure Levels window never reached the bus:\n"
            << describe(program_->application());
    }

    // The window among the program's windows, by the name it speaks.
    Accessible window() {
        for (Accessible& shown : childrenOf(program_->application())) {
            if (nameOf(shown.get()) == "Measure Levels") {
                return std::move(shown);
            }
        }
        return nullptr;
    }
    Accessible control(AtspiRole role, const std::string& name) {
        Accessible frame = window();
        return frame ? findByRole(frame.get(), role, name) : nullptr;
    }
    Accessible controlWhere(const std::function<bool(AtspiAccessible*)>& matches) {
        Accessible frame = window();
        return frame ? findBelow(frame.get(), matches) : nullptr;
    }
    std::string tree() {
        Accessible frame = window();
        return frame ? describe(frame.get()) : std::string("(no window)");
    }

    void expectEveryControlHeard() {
        for (const ControlCase& c : kMeasureControls) {
            EXPECT_TRUE(control(c.role, c.name))
                << c.row << ": no " << takeText(atspi_role_get_name(c.role)) << " \"" << c.name
                << "\" in:\n"
                << tree();
        }
    }

    struct Folder {
        Folder()
            : path_(std::filesystem::temp_directory_path() /
                    ("zelmora-no-pulse-" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path_);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
        const std::filesystem::path& path() const { return path_; }

    private:
        std::filesystem::path path_;
    };

    Folder unserved_;
    // Before the program, so the program ends first.
    std::optional<PrivatePulseAudio> server_;
    std::unique_ptr<RunningProgram> program_;
};

// One program for every control: it starts in seconds, and the window is
// the same for each.
TEST_F(MeasureWindowHeard, EveryControlHasARoleAndASpokenName) {
    ASSERT_NO_FATAL_FAILURE(openMeasureWindow());
    expectEveryControlHeard();
    // Nothing a user can reach is silent: a selector's own list and the
    // table's parts are spoken through the selector and the table.
    const std::vector<AtspiRole> reachable{ATSPI_ROLE_PUSH_BUTTON, ATSPI_ROLE_COMBO_BOX,
                                           ATSPI_ROLE_TEXT,        ATSPI_ROLE_ENTRY,
                                           ATSPI_ROLE_CHECK_BOX,   ATSPI_ROLE_RADIO_BUTTON,
                                           ATSPI_ROLE_SPIN_BUTTON, ATSPI_ROLE_PROGRESS_BAR,
                                           ATSPI_ROLE_SLIDER,      ATSPI_ROLE_TABLE};
    Accessible silent = controlWhere([&](AtspiAccessible* candidate) {
        return std::find(reachable.begin(), reachable.end(), roleOf(candidate)) !=
                   reachable.end() &&
               nameOf(candidate).empty();
    });
    EXPECT_FALSE(silent) << "a " << takeText(atspi_accessible_get_role_name(silent.get(), nullptr))
                         << " speaks no name in:\n"
                         << tree();
}

// A reader announces a window that opens or gains focus by its role: each
// of the program's windows is a frame, as a toolkit's main window is, not a
// filler.
TEST_F(MeasureWindowHeard, TheProgramsWindowsAreFrames) {
    ASSERT_NO_FATAL_FAILURE(openMeasureWindow());
    EXPECT_EQ(roleOf(window().get()), ATSPI_ROLE_FRAME) << "the Measure Levels window";
    int windows = 0;
    for (Accessible& shown : childrenOf(program_->application())) {
        ++windows;
        EXPECT_EQ(roleOf(shown.get()), ATSPI_ROLE_FRAME)
            << "\"" << nameOf(shown.get()) << "\" is a "
            << takeText(atspi_accessible_get_role_name(shown.get(), nullptr));
    }
    EXPECT_GE(windows, 2) << "the main window and the Measure Levels window";
}

// The meter's level in dBFS as its label speaks it ("Level -9.0 dBFS ...").
std::optional<double> spokenLevelDbfs(const std::string& spoken) {
    static const std::string kStart = "Level ";
    if (spoken.rfind(kStart, 0) != 0 || spoken.find(" dBFS") == std::string::npos) {
        return std::nullopt;
    }
    try {
        return std::stod(spoken.substr(kStart.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TEST_F(MeasureWindowHeard, TheMetersLiveLevelIsSpokenAndFollowsTheSound) {
    ASSERT_NO_FATAL_FAILURE(openMeasureWindow());
    // A 1 kHz sine of amplitude one half on every channel of zt, which the
    // window's microphone (zt_in) hears: -9.0 dBFS by its RMS.
    std::string sine;
    ASSERT_EQ(server_->pactl("load-module module-sine sink=zt frequency=1000", &sine), 0) << sine;
    Accessible start = control(ATSPI_ROLE_PUSH_BUTTON, "Start or stop the meter");
    ASSERT_TRUE(start) << tree();
    ASSERT_TRUE(press(start.get(), "Press"));

    const auto meterLabel = [&] {
        Accessible meter = control(ATSPI_ROLE_PANEL, "Meter");
        return meter ? findBelow(meter.get(),
                                 [](AtspiAccessible* candidate) {
                                     return roleOf(candidate) == ATSPI_ROLE_LABEL &&
                                            spokenLevelDbfs(nameOf(candidate)).has_value();
                                 })
                     : nullptr;
    };
    std::string spoken;
    std::optional<double> bar;
    // Slow time weighting: a second and more to settle.
    const bool heard = waitFor([&] {
        Accessible label = meterLabel();
        Accessible level = control(ATSPI_ROLE_PROGRESS_BAR, "Level");
        spoken = label ? nameOf(label.get()) : "";
        bar = level ? valueOf(level.get()) : std::nullopt;
        const auto dbfs = spokenLevelDbfs(spoken);
        return dbfs && std::fabs(*dbfs - -9.0) < 1.0;
    });
    EXPECT_TRUE(heard) << "the meter said \"" << spoken << "\" in:\n" << tree();
    ASSERT_TRUE(bar) << "the level bar has no value";
    // The bar shows the same level, in whole dB.
    EXPECT_NEAR(*bar, -9.0, 1.5);

    ASSERT_TRUE(server_->unloadModuleWith("frequency=1000"));
    EXPECT_TRUE(waitFor([&] {
        Accessible label = control(ATSPI_ROLE_PANEL, "Meter");
        Accessible shown = label ? findBelow(label.get(),
                                             [](AtspiAccessible* candidate) {
                                                 return roleOf(candidate) == ATSPI_ROLE_LABEL &&
                                                        nameOf(candidate).rfind("Level ", 0) == 0;
                                             })
                                 : nullptr;
        spoken = shown ? nameOf(shown.get()) : "";
        const auto dbfs = spokenLevelDbfs(spoken);
        // The slow meter falls 4.3 dB a second: 16 dB within four.
        return spoken.rfind("Level silence", 0) == 0 || (dbfs && *dbfs < -25.0);
    })) << "the meter went on saying \""
        << spoken << "\" with the sine gone";
}

TEST_F(MeasureWindowHeard, OpensWithoutASoundServerAndSaysSoWhenAStepStarts) {
    ASSERT_NO_FATAL_FAILURE(openMeasureWindow(true));
    expectEveryControlHeard();
    Accessible start = control(ATSPI_ROLE_PUSH_BUTTON, "Start or stop the meter");
    ASSERT_TRUE(start) << tree();
    ASSERT_TRUE(press(start.get(), "Press"));
    EXPECT_TRUE(waitFor([&] { return control(ATSPI_ROLE_LABEL, kNoServerMessage) != nullptr; }))
        << "no label says that no sound server answers, in:\n"
        << tree();
}

} // namespace
} // namespace zelmora::testing
