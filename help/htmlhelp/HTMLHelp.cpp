/*
 * Turns help properties into viewer calls, registry lookups and message boxes, reaching the system
 * through the services given to the constructor. A display method checks the help file's name,
 * resolves a bare name through the registry or the program folder, then hands the viewer a file
 * specification and any record it needs. The registration methods share HHRegFileName_,
 * HHRegFilePath_ and registeredSpelling_, which HHCheckRegistry must set before they are read. The
 * version methods find a component's file through its registered class, keep its version text, and
 * compare that as numbers or match it as text to a release name.
 */
#include "help/htmlhelp/HTMLHelp.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace zelmora::help {

namespace {

// What HHPopupType says the pop-up shows.
constexpr std::int32_t kPopupTopicInFile = 1;    // topic HHPopupID of the file's text pop-ups
constexpr std::int32_t kPopupStringResource = 2; // the program's string resource HHPopupID
constexpr std::int32_t kPopupText = 4;           // HHPopupText itself

// WindowsPlatformCode's answers, oldest system first; 0 is any other system.
constexpr int kPlatformUnknown = 0;
constexpr int kPlatformNt3 = 1;
constexpr int kPlatform95 = 2;
constexpr int kPlatformNt4 = 3;
// LongPathFromShort tests for this code or a higher one, so the numeric order matters. An unknown
// system, being 0, falls on the side of the older ones.
constexpr int kPlatform98 = 4;
constexpr int kPlatform2000 = 5;

// Opened under the local machine root, hence the SOFTWARE\Classes prefix; the two class keys below
// are looked up under HKCR and go without it.
constexpr char kViewerTypeLibraryKey[] =
    "SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}";
constexpr char kViewerClassKey[] = "CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32";
constexpr char kBrowserClassKey[] = "CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32";
// A value name that does not fit this room ends the enumeration, as the
// system's enumeration does when its name buffer is too small.
constexpr std::size_t kValueNameRoom = 2048;

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// to unsigned char are required, since std::tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips the space character alone; tabs and line ends stay. Text made only of spaces gives an
// empty string, which windowTypeGiven takes as no window type.
std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool endsWithIgnoringCase(const std::string& name, std::string_view ending) {
    // Without this test the subtraction below would wrap around for a short name and substr would
    // throw. The sizes differ here, so the answer is false.
    if (name.size() < ending.size()) {
        return equalsIgnoringCase(name, ending);
    }
    return equalsIgnoringCase(std::string_view(name).substr(name.size() - ending.size()), ending);
}

bool containsSeparator(const std::string& path) {
    return std::any_of(path.begin(), path.end(), isPathSeparator);
}

// The base of the reverse iterator points just past the last separator, so "C:\Help\App.chm" gives
// "App.chm". With no separator it is the start of the text, and the whole path comes back.
std::string bareName(const std::string& path) {
    const auto it = std::find_if(path.rbegin(), path.rend(), isPathSeparator);
    return std::string(it.base(), path.end());
}

// The other half of bareName: "C:\Help\App.chm" gives "C:\Help\" with its separator kept, and a
// bare name gives an empty folder. The two results joined always give back the path.
std::string folderWithSeparator(const std::string& path) {
    const auto it = std::find_if(path.rbegin(), path.rend(), isPathSeparator);
    return std::string(path.begin(), it.base());
}

// Dotted version texts compared component by component as numbers; a
// missing component counts as 0. No value when either text has a part that
// is not a number (such as "unknown" or an empty version).
std::optional<int> compareVersions(std::string_view a, std::string_view b) {
    const auto components = [](std::string_view text) -> std::optional<std::vector<long long>> {
        std::vector<long long> parts;
        std::size_t start = 0;
        while (true) {
            const auto dot = text.find('.', start);
            const auto part =
                text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
            // The limit of 12 digits keeps std::stoll within the range of long long, so it cannot
            // throw. An empty part, as in "4..72" or after a final dot, makes the whole text
            // invalid.
            if (part.empty() || part.size() > 12 ||
                !std::all_of(part.begin(), part.end(),
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                return std::nullopt;
            }
            parts.push_back(std::stoll(std::string(part)));
            if (dot == std::string_view::npos) {
                return parts;
            }
            start = dot + 1;
        }
    };
    const auto left = components(a);
    const auto right = components(b);
    if (!left || !right) {
        return std::nullopt;
    }
    // Runs to the longer list so that trailing zeros do not matter: "4.72.8164.0" equals
    // "4.72.8164". The first difference decides: "4.73.8252" is above "4.72.8164", since 73
    // exceeds 72 and the later parts are never reached.
    const std::size_t count = std::max(left->size(), right->size());
    for (std::size_t i = 0; i < count; ++i) {
        const long long x = i < left->size() ? (*left)[i] : 0;
        const long long y = i < right->size() ? (*right)[i] : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

// A version that cannot be parsed never reaches a minimum, so "unknown" or an empty version counts
// as too old.
bool reachesMinimum(const std::string& version, const char* minimum) {
    const auto order = compareVersions(version, minimum);
    return order && *order >= 0;
}

// Answers null for a code that is not in the table; HHVerifyMinConfig treats that as a requirement
// that cannot be met, not as no requirement.
template <std::size_t N>
const char* minimumFor(const std::array<std::pair<int, const char*>, N>& table, int code) {
    for (const auto& [tableCode, minimum] : table) {
        if (tableCode == code) {
            return minimum;
        }
    }
    return nullptr;
}

// These texts go through compareVersions, so zero padding is free to vary here, unlike in the
// release name tables, which are matched as text.
constexpr std::array<std::pair<int, const char*>, 11> kViewerMinimums{{
    {0x10, "4.72.7290"},
    {0x11, "4.72.7323"},
    {0x12, "4.72.7325"},
    {0x13, "4.72.8164.0"},
    {0x14, "4.73.8252"},
    {0x15, "4.73.8412"},
    {0x16, "4.73.8474"},
    {0x17, "4.73.8561"},
    {0x18, "4.74.8566"},
    {0x19, "4.74.8637"},
    {0x1A, "4.74.8702"},
}};

constexpr std::array<std::pair<int, const char*>, 18> kBrowserMinimums{{
    {0x100, "4.70.1155"},
    {0x101, "4.70.1158"},
    {0x102, "4.70.1215"},
    {0x103, "4.70.1300"},
    {0x104, "4.71.1008.3"},
    {0x105, "4.71.1712.5"},
    {0x106, "4.72.2106.7"},
    {0x107, "4.72.3110.03"},
    {0x108, "4.72.3612.1707"},
    {0x109, "5.00.0518.5"},
    {0x10A, "5.00.0910.1308"},
    {0x10B, "5.00.2014.213"},
    {0x10C, "5.00.2314.1000"},
    {0x10D, "5.00.2614.3500"},
    {0x10E, "5.0.2717.2000"},
    {0x10F, "5.00.2721.1400"},
    {0x110, "5.00.2919.800"},
    {0x111, "5.00.2919.3800"},
}};

// The keys must be spelled as FileVersionText writes them, such as "4.72.7290.00". Change the
// array size together with the rows: a size larger than the number of rows would leave null texts,
// which releaseName would then read.
constexpr std::array<std::pair<const char*, const char*>, 11> kViewerReleaseNames{{
    {"4.72.7290.00", "1.0"},
    {"4.72.7323.00", "1.1"},
    {"4.72.7325.00", "1.1a"},
    {"4.72.8164.00", "1.1b"},
    {"4.73.8252.00", "1.2"},
    {"4.73.8412.00", "1.21"},
    {"4.73.8474.00", "1.21a"},
    {"4.73.8561.00", "1.22"},
    {"4.74.8566.00", "1.3 Windows 2000 Beta"},
    {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
    {"4.74.8702.00", "1.3"},
}};

constexpr std::array<std::pair<const char*, const char*>, 20> kBrowserReleaseNames{{
    {"4.70.1155.0000", "3.0"},
    {"4.70.1158.0000", "3.0 OSR2"},
    {"4.70.1215.0000", "3.02"},
    {"4.70.1300.0000", "3.02"},
    {"4.71.1008.3000", "4.0 PP2"},
    {"4.71.1712.5000", "4.0"},
    {"4.72.2106.7000", "4.01"},
    {"4.72.3110.0300", "4.0 SP1"},
    {"4.72.3612.1707", "4.0 SP2"},
    {"5.00.0518.5000", "5.0 beta 1"},
    {"5.00.0910.1308", "5.0 beta 2"},
    {"5.00.2014.2130", "5.0"},
    {"5.00.2314.1000", "5.0a (Office 2000)"},
    {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
    {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
    {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
    {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"},
    {"5.00.2919.6307", "5.01"},
    {"5.50.3825.1300", "5.5 Platform Preview"},
}};

// Matches the whole text, not the numbers, so "5.0" and "5.00" are different versions here. An
// empty or unlisted version gives "unknown".
template <std::size_t N>
std::string releaseName(const std::array<std::pair<const char*, const char*>, N>& table,
                        const std::string& version) {
    for (const auto& [tableVersion, name] : table) {
        if (equalsIgnoringCase(version, tableVersion)) {
            return name;
        }
    }
    return "unknown";
}

// A text pointer for a record field: none for empty text.
const char* textOrNone(const std::string& text) {
    // The pointer aims into the caller's string, so that string must stay unchanged until the
    // viewer call that uses the record has returned.
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

HTMLHelp::HTMLHelp(HelpPlatform services) : services_(services) {}

// ---- Display family -------------------------------------------------------

bool HTMLHelp::windowTypeGiven() const {
    return !trimSpaces(HHWindow_).empty();
}

// Without HHShowOnTop the caller's window is dropped and the viewer gets no owner. Pop-ups do not
// come through here; they pass the caller's window as it is.
WindowHandle HTMLHelp::ownerFor(WindowHandle callerWindow) const {
    return HHShowOnTop_ ? callerWindow : 0;
}

std::optional<WindowHandle> HTMLHelp::callViewer(WindowHandle owner, const char* file,
                                                 std::uint32_t command, std::uintptr_t data) {
    // Each call made through here replaces the last handle, and a failed call sets it to 0.
    // HHWndHandle_ is left to the callers, which have different rules for keeping it.
    const auto handle = services_.viewer.HtmlHelpA(owner, file, command, data);
    lastViewerHandle_ = handle.value_or(0);
    return handle;
}

std::optional<WindowHandle> HTMLHelp::displayWithCommand(WindowHandle callerWindow,
                                                         std::uint32_t command, std::uintptr_t data,
                                                         bool storeHandle) {
    // Cleared before the checks so that a file that fails them leaves 0, not the handle of an
    // earlier call. HelpAccess depends on this to skip the topic call after a missing file.
    lastViewerHandle_ = 0;
    // The name is tested first, so a wrong ending is reported without any search. EnsureFileExists
    // may rewrite CHMFile_ to a full path, so the specification must be built after it, and later
    // calls start from that full path.
    if (!CheckChmName(CHMFile_) || !EnsureFileExists(CHMFile_)) {
        return std::nullopt;
    }
    // Appends the window type after ">": file "C:\Help\App.chm" with window "main" gives
    // "C:\Help\App.chm>main". The trimmed text only decides whether to append; the window name
    // itself goes in untrimmed.
    const std::string specification = windowTypeGiven() ? CHMFile_ + ">" + HHWindow_ : CHMFile_;
    const auto handle = callViewer(ownerFor(callerWindow), specification.c_str(), command, data);
    // A failed call has no value and keeps the earlier handle. An answer of 0 is a value and does
    // replace it, after which HHWndHandle warns.
    if (handle && storeHandle) {
        HHWndHandle_ = *handle;
    }
    return handle;
}

void HTMLHelp::HHDisplayContents(WindowHandle callerWindow) {
    displayWithCommand(callerWindow, HelpCommand::HH_DISPLAY_TOC, 0, true);
}

void HTMLHelp::HHDisplayTopicURL(WindowHandle callerWindow) {
    // The viewer receives the address of the property's own text. The checks made before the call
    // may rewrite CHMFile_ but not HHTopicURL_, so the pointer stays valid.
    displayWithCommand(callerWindow, HelpCommand::HH_DISPLAY_TOPIC,
                       reinterpret_cast<std::uintptr_t>(HHTopicURL_.c_str()), true);
}

void HTMLHelp::HHDisplayTopicID(WindowHandle callerWindow) {
    // Going through the 32-bit unsigned type stops sign extension where pointers have 64 bits: -1
    // is sent as 0xFFFFFFFF, not as sixteen F digits.
    displayWithCommand(callerWindow, HelpCommand::HH_HELP_CONTEXT,
                       static_cast<std::uint32_t>(HHTopicID_), true);
}

void HTMLHelp::HHDisplaySearch(WindowHandle callerWindow) {
    // Passed by address, so the record has to live in this method until displayWithCommand
    // returns.
    HH_FTS_QUERY query;
    displayWithCommand(callerWindow, HelpCommand::HH_DISPLAY_SEARCH,
                       reinterpret_cast<std::uintptr_t>(&query), true);
}

void HTMLHelp::HHDisplayIndex(WindowHandle callerWindow) {
    // The handle is kept only when a window type is named, as the class has
    // always done; callers relying on HHWndHandle after an index call must
    // name a window type.
    displayWithCommand(callerWindow, HelpCommand::HH_DISPLAY_INDEX, 0, windowTypeGiven());
}

void HTMLHelp::HHDisplayKeyword(WindowHandle callerWindow) {
    // The keyword lookup opens the help file first, while the ALink lookup below sends its single
    // call straight away.
    displayLookup(callerWindow, HelpCommand::HH_KEYWORD_LOOKUP, HHKeyword_, true);
}

void HTMLHelp::HHDisplayALink(WindowHandle callerWindow) {
    displayLookup(callerWindow, HelpCommand::HH_ALINK_LOOKUP, HHALink_, false);
}

void HTMLHelp::displayLookup(WindowHandle callerWindow, std::uint32_t command,
                             const std::string& keys, bool openFileFirst) {
    // The same opening steps as displayWithCommand, but the window type travels in the record's
    // pszWindow here, so the file name is sent without a ">" part.
    lastViewerHandle_ = 0;
    if (!CheckChmName(CHMFile_) || !EnsureFileExists(CHMFile_)) {
        return;
    }
    const WindowHandle owner = ownerFor(callerWindow);
    if (openFileFirst) {
        // A failed first call does not keep the lookup from being sent.
        if (const auto handle =
                callViewer(owner, CHMFile_.c_str(), HelpCommand::HH_DISPLAY_TOPIC, 0)) {
            HHWndHandle_ = *handle;
        }
    }
    // The record holds pointers into keys and the properties, and an empty property becomes a null
    // pointer. None of those strings may change before the call returns.
    HH_AKLINK link;
    link.pszKeywords = keys.c_str();
    link.pszUrl = textOrNone(HHDefaultURL_);
    link.pszMsgText = textOrNone(HHMsgText_);
    link.pszMsgTitle = textOrNone(HHMsgTitle_);
    link.pszWindow = windowTypeGiven() ? HHWindow_.c_str() : nullptr;
    // This second call also decides LastViewerHandle. If the file opened but the lookup failed,
    // LastViewerHandle is 0 while HHWndHandle_ still has the handle from opening.
    if (const auto handle =
            callViewer(owner, CHMFile_.c_str(), command, reinterpret_cast<std::uintptr_t>(&link))) {
        HHWndHandle_ = *handle;
    }
}

void HTMLHelp::HHClose() {
    // Sent directly, not through callViewer, so the close call's answer is not recorded as a help
    // window. HelpAccess discards the whole object right afterwards.
    services_.viewer.HtmlHelpA(0, "", HelpCommand::HH_CLOSE_ALL, 0);
}

// ---- Pop-ups --------------------------------------------------------------

bool HTMLHelp::HHDisplayPopup(WindowHandle callerWindow) {
    // Type 0 means there is nothing to show and counts as success. The result is false only when
    // the string resource is absent or the viewer call fails; a refused file or name has already
    // shown its own warning and gives true.
    if (HHPopupType_ == 0) {
        return true;
    }
    // Only type 1 reads from the help file, so the other types work without a CHMFile. The check
    // may also complete CHMFile_ to a full path, which the specification further down uses.
    if (HHPopupType_ == 1 && (!CheckChmName(CHMFile_) || !EnsureFileExists(CHMFile_))) {
        return true;
    }
    const ScreenPoint pointer = services_.pointerPosition.GetCursorPos();

    HH_POPUP popup;
    popup.pt = {pointer.x, pointer.y};
    // The switch picks both colours as a pair; a custom text colour is never combined with the
    // ordinary background.
    popup.clrForeground = HHPopupCustomColors_ ? HHPopupCustomTextColor_ : HHPopupTextColor_;
    popup.clrBackground = HHPopupCustomColors_ ? HHPopupCustomBackColor_ : HHPopupBackColor_;
    // Declared outside the switch because popup.pszText points into it until the viewer call; a
    // string local to the case would be gone by then.
    std::string resourceText;
    switch (HHPopupType_) {
    case kPopupTopicInFile:
        popup.idString = static_cast<std::uint32_t>(HHPopupID_);
        break;
    case kPopupStringResource: {
        auto text = services_.stringResources.LoadString(static_cast<std::uint32_t>(HHPopupID_));
        if (!text) {
            return false;
        }
        resourceText = std::move(*text);
        popup.pszText = resourceText.c_str();
        break;
    }
    case kPopupText:
        if (HHPopupText_.empty()) {
            return true;
        }
        popup.pszText = HHPopupText_.c_str();
        break;
    // An unlisted type, such as 3, gets this far without text and leaves with true at the last
    // else below, with no viewer call made.
    default:
        break;
    }

    // The defaults are written into the properties themselves, so they remain there even if the
    // pop-up is then refused.
    if (HHPopupTextFont_.empty()) {
        HHPopupTextFont_ = "Arial";
    }
    if (HHPopupTextSize_.empty()) {
        HHPopupTextSize_ = "10";
    }
    // Builds one text from family, size, character set and styles: the defaults with bold and
    // italic set give "Arial, 10, ascii, Bold Italic ". The style order is fixed, and with no
    // style the text ends after the last comma and space.
    std::string font = HHPopupTextFont_ + ", " + HHPopupTextSize_ + ", ascii, ";
    if (HHPopupTextBold_) {
        font += "Bold ";
    }
    if (HHPopupTextItalic_) {
        font += "Italic ";
    }
    if (HHPopupTextUnderline_) {
        font += "Underline";
    }
    popup.pszFont = font.c_str();

    std::optional<WindowHandle> shown;
    if (HHPopupType_ == 1) {
        if (!CheckPopupName(HHPopupFile_)) {
            return true;
        }
        // Names a text file inside the help file: "C:\Help\App.chm" and "tips.txt" give
        // "C:\Help\App.chm::/tips.txt". HHPopupID then selects the topic in it.
        const std::string specification = CHMFile_ + "::/" + HHPopupFile_;
        shown = services_.viewer.HtmlHelpA(callerWindow, specification.c_str(),
                                           HelpCommand::HH_DISPLAY_TEXT_POPUP,
                                           reinterpret_cast<std::uintptr_t>(&popup));
    } else if (HHPopupType_ == 2 || HHPopupType_ == 4) {
        // The text is in the record for these types, so no file is named.
        shown =
            services_.viewer.HtmlHelpA(callerWindow, nullptr, HelpCommand::HH_DISPLAY_TEXT_POPUP,
                                       reinterpret_cast<std::uintptr_t>(&popup));
    } else {
        return true;
    }
    if (!shown) {
        return false;
    }

    // Appearance lasts for one pop-up. This is reached only after the viewer call succeeded, so a
    // failed one can be tried again with the same look. Type, ID, text, file and the custom colour
    // switch are kept for the next call.
    HHPopupCustomTextColor_ = 0;
    HHPopupCustomBackColor_ = 0;
    HHPopupTextColor_ = 0;
    HHPopupBackColor_ = 0;
    HHPopupTextFont_ = "Arial";
    HHPopupTextSize_ = "10";
    HHPopupTextBold_ = false;
    HHPopupTextItalic_ = false;
    HHPopupTextUnderline_ = false;
    return true;
}

bool HTMLHelp::CheckPopupName(const std::string& name) {
    if (!endsWithIgnoringCase(name, "txt")) {
        ShowWarningBox("The file specified as the text popup source, '" + name +
                       "', is not a valid popup file.");
        return false;
    }
    return true;
}

// ---- Window utilities and help file ---------------------------------------

void HTMLHelp::HHDeleteJumpURLSysMenu(WindowHandle helpWindow) {
    services_.systemMenu.deleteSystemMenuItem(helpWindow, kJumpUrlCommandId);
}

void HTMLHelp::HHInvokeWhatsThisHelp(WindowHandle window) {
    services_.contextHelpMode.enterContextHelpMode(window);
}

std::string HTMLHelp::HHSetHelpFile(std::int16_t selector) {
    // Selector 1 gives a full path, so EnsureFileExists will not search the registry for it.
    // Selector 2 gives a bare name, the form HHPopupFile needs inside a specification.
    switch (selector) {
    case 1:
        return services_.programFolder.path() + kPathSeparator + "Library.chm";
    case 2:
        return "Library.txt";
    default:
        return {};
    }
}

WindowHandle HTMLHelp::HHWndHandle() {
    if (HHWndHandle_ == 0) {
        ShowWarningBox("No HTML Help window handle to retrieve.");
    }
    return HHWndHandle_;
}

bool HTMLHelp::CheckChmName(const std::string& name) {
    if (!endsWithIgnoringCase(name, "chm")) {
        ShowWarningBox(name + " is not a valid HTML Help file.");
        return false;
    }
    return true;
}

bool HTMLHelp::EnsureFileExists(std::string& path) {
    // Only a bare name is searched for; a path with a separator is tested as it stands. The
    // caller's string is rewritten with the location tried, even when the file then turns out to
    // be missing.
    if (!containsSeparator(path)) {
        HHCheckRegistry(path);
        // Tests the lookup's stored name because HHCheckRegistry returns false even for a hit. No
        // separator is added on joining, since HHRegister stores folders with theirs: "C:\Help\"
        // and "App.chm" give "C:\Help\App.chm".
        if (!HHRegFileName_.empty()) {
            path = HHRegFilePath_ + registeredSpelling_;
        } else {
            const std::string folder = services_.programFolder.path();
            path = folder + kPathSeparator + spellingInFolder(folder, path);
        }
    }
    if (!services_.fileSearch.FindFirstFile(path).found) {
        ShowWarningBox("The file " + path + " does not exist." + '\n' +
                       "Please make sure the correct path and file name have been specified.");
        return false;
    }
    return true;
}

// ---- Registration ---------------------------------------------------------

std::optional<std::uint32_t> HTMLHelp::RootKeyFromName(const std::string& rootName) {
    static constexpr std::array<std::pair<const char*, std::uint32_t>, 6> roots{{
        {"HKCR", RegistryRoot::ClassesRoot},
        {"HKCU", RegistryRoot::CurrentUser},
        {"HKLM", RegistryRoot::LocalMachine},
        {"HKU", RegistryRoot::Users},
        {"HKCC", RegistryRoot::CurrentConfig},
        {"HKDD", RegistryRoot::DynData},
    }};
    for (const auto& [name, root] : roots) {
        if (equalsIgnoringCase(rootName, name)) {
            return root;
        }
    }
    return std::nullopt;
}

HTMLHelp::FoundValue HTMLHelp::RegFindValue(const std::string& rootName, const std::string& keyPath,
                                            const std::string& valueName) {
    const auto root = RootKeyFromName(rootName);
    if (!root) {
        return {};
    }
    auto& registry = services_.registry;
    const auto key = registry.OpenKey(*root, keyPath, RegistryAccess::QueryValue);
    if (!key) {
        return {};
    }
    FoundValue result;
    // Lists the values instead of asking for one by name, because the listing also yields the
    // stored spelling and the type. Leaving the loop by break, not return, lets the key be closed
    // below on every path.
    for (std::uint32_t index = 0;; ++index) {
        const auto entry = registry.EnumValue(*key, index);
        if (!entry || entry->name.size() >= kValueNameRoom) {
            break;
        }
        if (entry->type != RegistryType::String && entry->type != RegistryType::ExpandString) {
            continue;
        }
        if (!equalsIgnoringCase(entry->name, valueName)) {
            continue;
        }
        // A value that vanished between listing and reading counts as not found.
        const auto value = registry.QueryValue(*key, entry->name);
        if (!value) {
            continue;
        }
        std::string text = TrimAtNul(value->data);
        // The text is cut at its NUL before expansion, so that nothing behind it is expanded, and
        // once more after it, in case the expanded text carries a terminator of its own.
        if (entry->type == RegistryType::ExpandString) {
            text = TrimAtNul(registry.ExpandEnvironmentStrings(text));
        }
        // The result carries the name as asked for and the name as stored; HHCheckRegistry needs
        // the second to find the file's real spelling.
        result = {true, valueName, std::move(text), entry->name};
        break;
    }
    registry.CloseKey(*key);
    return result;
}

std::string HTMLHelp::spellingInFolder(const std::string& folder, const std::string& name) {
    const std::string joined = folder + kPathSeparator + name;
    // An exact match wins at once. Otherwise "app.chm" becomes "App.chm" if that is the one other
    // spelling in the folder; with none or several the name comes back unchanged and the caller's
    // existence check decides.
    if (services_.fileSearch.FindFirstFile(joined).found) {
        return name;
    }
    // Only an unambiguous match stands in: with two spellings on disk there
    // is no telling which file was meant.
    const std::vector<std::string> spellings = services_.fileSearch.namesIgnoringCase(folder, name);
    return spellings.size() == 1 ? spellings.front() : name;
}

bool HTMLHelp::HHCheckRegistry(const std::string& name) {
    // An empty name leaves the answers of the previous lookup untouched. HHRegister, HHUnRegister
    // and the display methods have checked the name before they come here.
    if (name.empty()) {
        return false;
    }
    HHRegFileExists_ = false;
    if (!CheckChmName(name)) {
        return false;
    }
    const std::string bare = bareName(name);
    const FoundValue found = RegFindValue("HKLM", kRegistrationKey, bare);
    if (found.found && equalsIgnoringCase(found.name, bare)) {
        HHRegFileName_ = bare;
        HHRegFilePath_ = found.data;
        // The name asked for matched ignoring case, but on a case-sensitive
        // file system only the spelling on disk finds the file.
        registeredSpelling_ = spellingInFolder(HHRegFilePath_, found.storedName);
        // The joined path contains a separator, so EnsureFileExists only tests it and does not
        // call back into this method. Without that the two would recurse.
        std::string registered = HHRegFilePath_ + kPathSeparator + registeredSpelling_;
        if (EnsureFileExists(registered)) {
            HHRegFileExists_ = true;
        }
    } else {
        HHRegFileName_.clear();
        HHRegFilePath_.clear();
        registeredSpelling_.clear();
    }
    // The answer is in HHRegFileExists, HHRegFileName and HHRegFilePath;
    // callers rely on the return value being false whatever was found.
    return false;
}

void HTMLHelp::HHRegister(std::string& path) {
    if (path.empty() || !CheckChmName(path)) {
        return;
    }
    HHCheckRegistry(path);
    if (!HHRegFileName_.empty()) {
        ShowInfoBox("The file " + path + " is already registered.  " +
                    "HHRegister will not be run as no action need be taken.");
        return;
    }
    // Registration stores a folder, and a bare name has none to store. This must come before
    // EnsureFileExists, which would complete a bare name from the program folder.
    if (!containsSeparator(path)) {
        ShowWarningBox("Cannot register " + path + " without having a supplied path.\"");
        return;
    }
    if (!EnsureFileExists(path)) {
        return;
    }
    // The folder has to be taken before path is cut to its bare name. "C:\Help\App.chm" is stored
    // as value "App.chm" with data "C:\Help\", and the caller's string is left as "App.chm".
    const std::string folder = folderWithSeparator(path);
    path = bareName(path);

    auto& registry = services_.registry;
    const auto key = registry.CreateKey(RegistryRoot::LocalMachine, kRegistrationKey,
                                        RegistryAccess::CreateSubKey | RegistryAccess::SetValue);
    if (!key) {
        ShowWarningBox("HTML Help Class: HHRegister Error");
        return;
    }
    // The terminating NUL is stored as part of the data; RegFindValue cuts it off again with
    // TrimAtNul.
    const RegistryValue value{RegistryType::String, folder + '\0'};
    if (registry.SetValue(*key, path, value)) {
        registry.CloseKey(*key);
    } else {
        registry.CloseKey(*key);
        HHCheckRegistry(path);
    }
}

void HTMLHelp::HHUnRegister(std::string& path) {
    if (path.empty() || !CheckChmName(path)) {
        return;
    }
    HHCheckRegistry(path);
    if (HHRegFileName_.empty()) {
        ShowInfoBox("The file " + path + " is not registered.  " +
                    "HHUnRegister will not be run as no action need be taken.");
        return;
    }
    path = bareName(path);
    auto& registry = services_.registry;
    if (const auto key = registry.OpenKey(RegistryRoot::LocalMachine, kRegistrationKey,
                                          RegistryAccess::SetValue)) {
        registry.DeleteValue(*key, path);
        registry.CloseKey(*key);
    }
    // Looks again so that the HHReg properties show the result: they are empty once the value is
    // gone, and still filled if the key could not be opened or the value not deleted.
    HHCheckRegistry(path);
}

// ---- Environment ----------------------------------------------------------

bool HTMLHelp::RegKeyReadable(const std::string& keyPath) {
    // Read access is enough to learn whether the key exists; asking for full
    // access would make the key look missing to every user without
    // administrator rights.
    auto& registry = services_.registry;
    const auto key = registry.OpenKey(RegistryRoot::LocalMachine, keyPath, RegistryAccess::Read);
    if (!key) {
        return false;
    }
    return registry.CloseKey(*key);
}

bool HTMLHelp::HHInstalled() {
    // Asks the registry on each call, so an installation made while the program runs is noticed.
    InstalledCache = RegKeyReadable(kViewerTypeLibraryKey);
    return InstalledCache;
}

std::string HTMLHelp::TrimAtNul(const std::string& text) {
    // Without a NUL, find returns npos and substr takes the whole text.
    return text.substr(0, text.find('\0'));
}

std::string HTMLHelp::FileVersionText(const std::string& path) {
    const auto info = services_.fileVersion.FixedFileInfo(path);
    if (!info) {
        return {};
    }
    // Each 32-bit half holds two 16-bit parts. 0x00040048 and 0x1C7A0000 give major 4, minor 72,
    // build 7290 and revision 0, written as "4.72.7290.00". Parts above 32767 turn negative
    // through the signed type.
    const auto major = static_cast<std::int16_t>(info->fileVersionMS >> 16);
    const auto minor = static_cast<std::int16_t>(info->fileVersionMS & 0xFFFF);
    const auto build = static_cast<std::int16_t>(info->fileVersionLS >> 16);
    const auto revision = static_cast<std::int16_t>(info->fileVersionLS & 0xFFFF);
    // The sign stands before the zero-filled digits: -1 with two digits is "-01".
    const auto padded = [](int value, int digits) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%0*d", value < 0 ? "-" : "", digits,
                      value < 0 ? -value : value);
        return std::string(text);
    };
    const std::string head = std::to_string(major) + '.' + padded(minor, 2) + '.';
    // Without a positive build number that part is left out and the revision gets four digits:
    // major 4, minor 72, build 0 and revision 7 give "4.72.0007".
    if (build > 0) {
        return head + padded(build, 2) + '.' + padded(revision, 2);
    }
    return head + padded(revision, 4);
}

int HTMLHelp::WindowsPlatformCode() {
    const auto version = services_.osVersion.GetVersionEx();
    if (!version) {
        return kPlatformUnknown;
    }
    if (version->platformId == OsPlatformId::Windows9x) {
        if (version->minorVersion == 0) {
            return kPlatform95;
        }
        if (version->minorVersion == 10) {
            return kPlatform98;
        }
    } else if (version->platformId == OsPlatformId::WindowsNt) {
        switch (version->majorVersion) {
        case 3:
            return kPlatformNt3;
        case 4:
            return kPlatformNt4;
        case 5:
            return kPlatform2000;
        default:
            break;
        }
    }
    return kPlatformUnknown;
}

std::string HTMLHelp::LongPathFromShort(const std::string& path) {
    // Short names are recognised by their "~", as in "PROGRA~1". A path without one, or a system
    // without short names, needs no conversion and is returned as it is, quotes included.
    if (path.find('~') == std::string::npos || !services_.longPathNames.systemHasShortNames()) {
        return path;
    }
    // Long names are the system's own from Windows 98 on.
    if (WindowsPlatformCode() >= kPlatform98) {
        return services_.longPathNames.GetLongPathName(path);
    }
    std::string text = path;
    if (!text.empty() && text.front() == '"') {
        text.erase(0, 1);
    }
    if (!text.empty() && text.back() == '"') {
        text.pop_back();
    }
    // The walk below starts at position 3, behind the drive, colon and backslash; for a shorter
    // text substr would throw.
    if (text.size() < 3) {
        return text;
    }
    // Splits the rest at backslashes: "C:\PROGRA~1\Help\a.ocx" gives drive "C:" and the components
    // "PROGRA~1", "Help" and "a.ocx".
    const std::string drive = text.substr(0, 2);
    std::vector<std::string> components;
    std::size_t start = 3;
    while (true) {
        const auto next = text.find('\\', start);
        components.push_back(
            text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) {
            break;
        }
        start = next + 1;
    }
    std::string longPath;
    // Looks up each folder below the ones already converted: "C:\PROGRA~1" may answer "Program
    // Files", and the next search is then "C:\Program Files\Help". The last component is appended
    // unconverted. A folder that is not found gives an empty path, which readComponentVersion
    // reports as a missing file.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        const auto found =
            services_.fileSearch.FindFirstFile(drive + longPath + "\\" + components[i]);
        if (found.badFileName || !found.found) {
            return {};
        }
        longPath += "\\" + TrimAtNul(found.fileName);
    }
    return drive + longPath + "\\" + components.back();
}

void HTMLHelp::readComponentVersion(const char* classKey, std::string& version,
                                    const char* notRegistered, const char* notFound) {
    // On either failure the error box is shown and version keeps its former text, so an earlier
    // successful reading survives.
    const FoundValue registered = RegFindValue("HKCR", classKey, "");
    if (!registered.found) {
        ShowErrorBox(notRegistered);
        return;
    }
    const std::string path = LongPathFromShort(TrimAtNul(registered.data));
    if (!path.empty() && services_.fileSearch.FindFirstFile(path).found) {
        version = FileVersionText(path);
    } else {
        ShowErrorBox(notFound);
    }
}

void HTMLHelp::ReadHHVersion() {
    readComponentVersion(kViewerClassKey, HHVersion_,
                         "Hhctrl.ocx is not registered.  Please install HTML Help.",
                         "Hhctrl.ocx is not in its registered location.  "
                         "Please reinstall HTML Help.");
}

void HTMLHelp::ReadIEVersion() {
    readComponentVersion(kBrowserClassKey, IEVersion_,
                         "Shdocvw.dll is not registered.  Please install Internet Explorer.",
                         "Internet Explorer is not in its registered location.  "
                         "Please reinstall Internet Explorer.");
}

std::string HTMLHelp::HHVersion() {
    ReadHHVersion();
    return HHVersion_;
}

std::string HTMLHelp::IEVersion() {
    ReadIEVersion();
    return IEVersion_;
}

void HTMLHelp::LookupHHFriendlyName() {
    // Reads only when no version is held, so asking for the name repeatedly does not search again.
    // A version set to "unknown" by HHVerifyMinConfig is not empty and therefore gives the name
    // "unknown".
    if (HHVersion_.empty()) {
        ReadHHVersion();
    }
    HHFriendlyName_ = releaseName(kViewerReleaseNames, HHVersion_);
}

void HTMLHelp::LookupIEFriendlyName() {
    if (IEVersion_.empty()) {
        ReadIEVersion();
    }
    IEFriendlyName_ = releaseName(kBrowserReleaseNames, IEVersion_);
}

std::string HTMLHelp::HHFriendlyName() {
    LookupHHFriendlyName();
    return HHFriendlyName_;
}

std::string HTMLHelp::IEFriendlyName() {
    LookupIEFriendlyName();
    return IEFriendlyName_;
}

bool HTMLHelp::HHVerifyMinConfig(std::int32_t minimumViewerCode, std::int32_t minimumBrowserCode) {
    // Both versions are read anew, so the answer does not rest on a version kept from an earlier
    // call or on the "unknown" set below.
    ReadHHVersion();
    ReadIEVersion();

    // Versions are compared as numbers: compared as text, "10.0" would sort
    // below "4.72.7290".
    bool viewerPart = false;
    if (const char* minimum = minimumFor(kViewerMinimums, minimumViewerCode)) {
        viewerPart = reachesMinimum(HHVersion_, minimum);
    } else {
        // An unlisted viewer code fails the check but does not end it: the browser part is still
        // examined so that both release names get refreshed.
        HHVersion_ = "unknown";
    }

    const char* browserMinimum = minimumFor(kBrowserMinimums, minimumBrowserCode);
    if (!browserMinimum) {
        // Must be set before the lookups, which take the release name from this text. The
        // installed version is thereby replaced until the next read.
        IEVersion_ = "unknown";
        LookupHHFriendlyName();
        LookupIEFriendlyName();
        return false;
    }
    const bool browserPart = reachesMinimum(IEVersion_, browserMinimum);

    // Refreshes both names from the versions just read, whatever the two comparisons gave; the
    // result needs both parts to pass.
    LookupHHFriendlyName();
    LookupIEFriendlyName();
    return viewerPart && browserPart;
}

// ---- Message boxes --------------------------------------------------------

void HTMLHelp::ShowErrorBox(const std::string& text) {
    showHelpBox(services_.messageBox, text, kMessageCaption, desktop::MessageBoxIcon::Critical);
}

void HTMLHelp::ShowWarningBox(const std::string& text) {
    showHelpBox(services_.messageBox, text, kMessageCaption, desktop::MessageBoxIcon::Warning);
}

void HTMLHelp::ShowInfoBox(const std::string& text) {
    showHelpBox(services_.messageBox, text, kMessageCaption, desktop::MessageBoxIcon::Information);
}

} // namespace zelmora::help
