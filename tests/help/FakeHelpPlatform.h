// Recording fakes of the help layer's platform services, and a bundle
// that hands them to the help class. Each fake keeps what it was asked and
// answers what the test set up; the viewer fake copies the records it is
// given, since their texts only live during the call.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "help/platform/HelpPlatform.h"
#include "help/platform/HelpRecords.h"

namespace zelmora::testing {

using help::HH_AKLINK;
using help::HH_FTS_QUERY;
using help::HH_POPUP;
using help::kJumpUrlCommandId;
using help::WindowHandle;
namespace HelpCommand = help::HelpCommand;

inline std::optional<std::string> copyText(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

struct ViewerCall {
    WindowHandle owner = 0;
    std::optional<std::string> file;
    std::uint32_t command = 0;
    std::uintptr_t data = 0;
    // The data decoded by command.
    std::optional<std::string> text;
    std::optional<HH_FTS_QUERY> query;
    std::optional<std::string> queryText;
    struct Link {
        std::int32_t cbStruct;
        std::int32_t fReserved;
        std::optional<std::string> keywords, url, msgText, msgTitle, window;
        std::int32_t fIndexOnFail;
    };
    std::optional<Link> link;
    struct Popup {
        HH_POPUP record;
        std::optional<std::string> text, font;
    };
    std::optional<Popup> popup;
};

class RecordingViewer : public help::HelpViewer {
public:
    std::optional<WindowHandle> HtmlHelpA(WindowHandle owner, const char* file,
                                          std::uint32_t command, std::uintptr_t data) override {
        ViewerCall call;
        call.owner = owner;
        call.file = copyText(file);
        call.command = command;
        call.data = data;
        switch (command) {
        case HelpCommand::HH_DISPLAY_TOPIC:
            if (data != 0) {
                call.text = reinterpret_cast<const char*>(data);
            }
            break;
        case HelpCommand::HH_DISPLAY_SEARCH: {
            const auto* query = reinterpret_cast<const HH_FTS_QUERY*>(data);
            call.query = *query;
            call.queryText = copyText(query->pszSearchQuery);
            break;
        }
        case HelpCommand::HH_KEYWORD_LOOKUP:
        case HelpCommand::HH_ALINK_LOOKUP: {
            const auto* link = reinterpret_cast<const HH_AKLINK*>(data);
            call.link = ViewerCall::Link{link->cbStruct,
                                         link->fReserved,
                                         copyText(link->pszKeywords),
                                         copyText(link->pszUrl),
                                         copyText(link->pszMsgText),
                                         copyText(link->pszMsgTitle),
                                         copyText(link->pszWindow),
                                         link->fIndexOnFail};
            break;
        }
        case HelpCommand::HH_DISPLAY_TEXT_POPUP: {
            const auto* popup = reinterpret_cast<const HH_POPUP*>(data);
            call.popup =
                ViewerCall::Popup{*popup, copyText(popup->pszText), copyText(popup->pszFont)};
            break;
        }
        default:
            break;
        }
        calls.push_back(std::move(call));
        if (!answers.empty()) {
            const auto answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        return nextHandle;
    }

    std::vector<ViewerCall> calls;
    // Answers for the next calls in order; afterwards `nextHandle`.
    std::vector<std::optional<WindowHandle>> answers;
    std::optional<WindowHandle> nextHandle = 0x2A;
};

// Wraps a registry (usually a file store in a temporary folder), records
// the access every open asks for and can make creation or writing fail.
class RecordingRegistry : public help::Registry {
public:
    explicit RecordingRegistry(help::Registry& inner) : inner_(inner) {}

    std::optional<help::RegistryKey> OpenKey(std::uint32_t root, std::string_view path,
                                             std::uint32_t access) override {
        openAccess.push_back(access);
        return inner_.OpenKey(root, path, access);
    }
    std::optional<help::RegistryKey> CreateKey(std::uint32_t root, std::string_view path,
                                               std::uint32_t access) override {
        createAccess.push_back(access);
        return failCreate ? std::nullopt : inner_.CreateKey(root, path, access);
    }
    std::optional<help::RegistryValueName> EnumValue(help::RegistryKey key,
                                                     std::uint32_t index) override {
        return inner_.EnumValue(key, index);
    }
    std::optional<help::RegistryValue> QueryValue(help::RegistryKey key,
                                                  std::string_view name) override {
        return inner_.QueryValue(key, name);
    }
    bool SetValue(help::RegistryKey key, std::string_view name,
                  const help::RegistryValue& value) override {
        ++setCalls;
        return !failSet && inner_.SetValue(key, name, value);
    }
    bool DeleteValue(help::RegistryKey key, std::string_view name) override {
        return inner_.DeleteValue(key, name);
    }
    bool CloseKey(help::RegistryKey key) override { return inner_.CloseKey(key); }
    std::string ExpandEnvironmentStrings(std::string_view text) override {
        return inner_.ExpandEnvironmentStrings(text);
    }

    std::vector<std::uint32_t> openAccess;
    std::vector<std::uint32_t> createAccess;
    int setCalls = 0;
    bool failCreate = false;
    bool failSet = false;

private:
    help::Registry& inner_;
};

// Files that exist, matched as a Windows search would: either separator, a
// doubled separator as one, letters ignoring case.
class FakeFileSearch : public help::FileSearch {
public:
    // Separators normalised, a doubled one counted once; case folded unless
    // the fake stands for a case-sensitive file system.
    std::string normalized(std::string_view path) const {
        std::string out;
        for (char c : path) {
            char next = c == '\\' ? '/' : c;
            if (!caseSensitive) {
                next = static_cast<char>(std::tolower(static_cast<unsigned char>(next)));
            }
            if (next == '/' && !out.empty() && out.back() == '/') {
                continue;
            }
            out += next;
        }
        return out;
    }

    void addFile(const std::string& path, std::string longName = {}) {
        paths_.push_back(path);
        files_[normalized(path)] =
            longName.empty() ? path.substr(path.find_last_of("/\\") + 1) : longName;
    }

    help::FileSearchResult FindFirstFile(std::string_view path) override {
        searched.emplace_back(path);
        const auto it = files_.find(normalized(path));
        if (it == files_.end()) {
            return {};
        }
        return {true, false, it->second};
    }

    std::vector<std::string> namesIgnoringCase(std::string_view folder,
                                               std::string_view name) override {
        std::vector<std::string> names;
        const auto lower = [](std::string text) {
            for (char& c : text) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return text;
        };
        const std::string wanted = lower(std::string(name));
        std::string prefix = normalized(folder);
        if (prefix.empty() || prefix.back() != '/') {
            prefix += '/';
        }
        for (const std::string& path : paths_) {
            const std::string normal = normalized(path);
            const std::size_t slash = normal.find_last_of('/');
            if (normal.substr(0, slash + 1) == prefix &&
                lower(normal.substr(slash + 1)) == wanted) {
                names.push_back(path.substr(path.find_last_of("/\\") + 1));
            }
        }
        return names;
    }

    bool caseSensitive = false;
    std::vector<std::string> searched;

private:
    std::vector<std::string> paths_;
    std::map<std::string, std::string> files_;
};

class FakeLongPathNames : public help::LongPathNames {
public:
    bool systemHasShortNames() override { return hasShortNames; }
    std::string GetLongPathName(std::string_view shortPath) override {
        asked.emplace_back(shortPath);
        const auto it = longNames.find(std::string(shortPath));
        return it == longNames.end() ? std::string() : it->second;
    }
    bool hasShortNames = false;
    std::map<std::string, std::string> longNames;
    std::vector<std::string> asked;
};

class FakeFileVersion : public help::FileVersion {
public:
    std::optional<help::FixedFileVersion> FixedFileInfo(std::string_view path) override {
        const auto it = versions.find(std::string(path));
        if (it == versions.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    std::map<std::string, help::FixedFileVersion> versions;
};

class FakeOsVersion : public help::OsVersion {
public:
    std::optional<help::OsVersionInfo> GetVersionEx() override { return version; }
    std::optional<help::OsVersionInfo> version = help::OsVersionInfo{};
};

class RecordingSystemMenu : public help::SystemMenu {
public:
    bool deleteSystemMenuItem(WindowHandle window, std::uint32_t commandId) override {
        deleted.emplace_back(window, commandId);
        return true;
    }
    std::vector<std::pair<WindowHandle, std::uint32_t>> deleted;
};

class RecordingContextHelp : public help::ContextHelpMode {
public:
    void enterContextHelpMode(WindowHandle window) override { windows.push_back(window); }
    std::vector<WindowHandle> windows;
};

// A help box as the help layer asks for it: every one is owner-less, with
// one OK button and a text the box wraps.
class RecordingMessageBox : public desktop::MessageBoxService {
public:
    desktop::MessageBoxAnswer show(const desktop::MessageBoxRequest& request) override {
        EXPECT_EQ(request.owner, nullptr) << request.text;
        EXPECT_EQ(request.buttons, desktop::MessageBoxButtons::Ok) << request.text;
        EXPECT_EQ(request.lines, desktop::MessageBoxLines::Wrapped) << request.text;
        shown.push_back(request);
        return desktop::MessageBoxAnswer::Ok;
    }
    std::vector<desktop::MessageBoxRequest> shown;
};

class FakePointerPosition : public help::PointerPosition {
public:
    help::ScreenPoint GetCursorPos() override { return position; }
    help::ScreenPoint position{120, 340};
};

class FakeStringResources : public help::StringResources {
public:
    std::optional<std::string> LoadString(std::uint32_t id) override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::map<std::uint32_t, std::string> texts;
};

class FakeProgramFolder : public help::ProgramFolder {
public:
    std::string path() override { return folder; }
    std::string folder = "/opt/zelmora";
};

} // namespace zelmora::testing
