// The help class: properties that describe what to show, and methods that
// turn them into viewer calls, registry lookups and message boxes through
// the injected platform services. Each display method checks the help file
// (name, existence), builds the file specification and record, calls the
// viewer and keeps the handle it answers. Registration members keep one
// value per help file under the viewer's registry key; the environment
// members report the installed viewer and browser versions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "help/platform/HelpPlatform.h"
#include "help/platform/HelpRecords.h"

namespace zelmora::help {

class HTMLHelp {
public:
    explicit HTMLHelp(HelpPlatform services);

    // Methods.
    void HHDeleteJumpURLSysMenu(WindowHandle helpWindow);
    void HHDisplayTopicURL(WindowHandle callerWindow = 0);
    void HHDisplayTopicID(WindowHandle callerWindow = 0);
    void HHDisplaySearch(WindowHandle callerWindow = 0);
    void HHDisplayKeyword(WindowHandle callerWindow = 0);
    void HHDisplayIndex(WindowHandle callerWindow = 0);
    void HHDisplayContents(WindowHandle callerWindow = 0);
    void HHDisplayALink(WindowHandle callerWindow = 0);
    void HHRegister(std::string& path);
    void HHUnRegister(std::string& path);
    bool HHCheckRegistry(const std::string& name);
    void HHClose();
    // False when a failure reaches the caller (a string resource that does
    // not exist, a failed viewer call); the display methods swallow theirs.
    bool HHDisplayPopup(WindowHandle callerWindow = 0);
    void HHInvokeWhatsThisHelp(WindowHandle window);
    bool HHVerifyMinConfig(std::int32_t minimumViewerCode, std::int32_t minimumBrowserCode);
    bool EnsureFileExists(std::string& path);
    std::string HHSetHelpFile(std::int16_t selector);

    // Read/write properties.
    void HHWindow(std::string value) { HHWindow_ = std::move(value); }
    const std::string& HHWindow() const { return HHWindow_; }
    void HHTopicURL(std::string value) { HHTopicURL_ = std::move(value); }
    const std::string& HHTopicURL() const { return HHTopicURL_; }
    void HHTopicID(std::int32_t value) { HHTopicID_ = value; }
    std::int32_t HHTopicID() const { return HHTopicID_; }
    void HHMsgTitle(std::string value) { HHMsgTitle_ = std::move(value); }
    const std::string& HHMsgTitle() const { return HHMsgTitle_; }
    void HHMsgText(std::string value) { HHMsgText_ = std::move(value); }
    const std::string& HHMsgText() const { return HHMsgText_; }
    void HHKeyword(std::string value) { HHKeyword_ = std::move(value); }
    const std::string& HHKeyword() const { return HHKeyword_; }
    void HHDefaultURL(std::string value) { HHDefaultURL_ = std::move(value); }
    const std::string& HHDefaultURL() const { return HHDefaultURL_; }
    void HHALink(std::string value) { HHALink_ = std::move(value); }
    const std::string& HHALink() const { return HHALink_; }
    void CHMFile(std::string value) { CHMFile_ = std::move(value); }
    const std::string& CHMFile() const { return CHMFile_; }
    void HHShowOnTop(bool value) { HHShowOnTop_ = value; }
    bool HHShowOnTop() const { return HHShowOnTop_; }

    // Read-only properties of the last registry lookup.
    const std::string& HHRegFileName() const { return HHRegFileName_; }
    const std::string& HHRegFilePath() const { return HHRegFilePath_; }
    bool HHRegFileExists() const { return HHRegFileExists_; }

    // Write-only pop-up properties.
    void HHPopupFile(std::string value) { HHPopupFile_ = std::move(value); }
    void HHPopupID(std::int32_t value) { HHPopupID_ = value; }
    void HHPopupText(std::string value) { HHPopupText_ = std::move(value); }
    void HHPopupType(std::int32_t value) { HHPopupType_ = value; }
    void HHPopupTextColor(std::uint32_t value) { HHPopupTextColor_ = value; }
    void HHPopupBackColor(std::uint32_t value) { HHPopupBackColor_ = value; }
    void HHPopupCustomTextColor(std::uint32_t value) { HHPopupCustomTextColor_ = value; }
    void HHPopupCustomBackColor(std::uint32_t value) { HHPopupCustomBackColor_ = value; }
    void HHPopupCustomColors(bool value) { HHPopupCustomColors_ = value; }
    bool HHPopupCustomColors() const { return HHPopupCustomColors_; }
    void HHPopupTextFont(std::string value) { HHPopupTextFont_ = std::move(value); }
    void HHPopupTextSize(std::string value) { HHPopupTextSize_ = std::move(value); }
    void HHPopupTextBold(bool value) { HHPopupTextBold_ = value; }
    void HHPopupTextItalic(bool value) { HHPopupTextItalic_ = value; }
    void HHPopupTextUnderline(bool value) { HHPopupTextUnderline_ = value; }

    // Read-only environment properties; each read asks the platform again.
    bool HHInstalled();
    std::string HHVersion();
    std::string IEVersion();
    std::string HHFriendlyName();
    std::string IEFriendlyName();
    // Shows a warning and answers 0 when no help window was recorded.
    WindowHandle HHWndHandle();

    // Handle answered by the most recent viewer call of a display method;
    // 0 when it showed nothing or failed. Unlike HHWndHandle it never warns,
    // so the program can tell whether a help window is up.
    WindowHandle lastViewerHandle() const { return lastViewerHandle_; }

    static constexpr const char* kMessageCaption = kHelpClassCaption;
    static constexpr char kRegistrationKey[] = "Software\\Microsoft\\Windows\\HTML Help";

private:
    struct FoundValue {
        bool found = false;
        std::string name;
        std::string data;
        // The value's own name, which may differ from `name` in case.
        std::string storedName;
    };

    // Common steps of the display family: file checks, specification, owner,
    // viewer call. Returns the viewer's answer (no value when the call failed
    // or the checks stopped it).
    std::optional<WindowHandle> displayWithCommand(WindowHandle callerWindow, std::uint32_t command,
                                                   std::uintptr_t data, bool storeHandle);
    void displayLookup(WindowHandle callerWindow, std::uint32_t command, const std::string& keys,
                       bool openFileFirst);
    std::optional<WindowHandle> callViewer(WindowHandle owner, const char* file,
                                           std::uint32_t command, std::uintptr_t data);
    WindowHandle ownerFor(WindowHandle callerWindow) const;
    bool windowTypeGiven() const;

    std::string FileVersionText(const std::string& path);
    bool CheckChmName(const std::string& name);
    bool CheckPopupName(const std::string& name);
    FoundValue RegFindValue(const std::string& rootName, const std::string& keyPath,
                            const std::string& valueName);
    bool RegKeyReadable(const std::string& keyPath);
    static std::optional<std::uint32_t> RootKeyFromName(const std::string& rootName);
    std::string LongPathFromShort(const std::string& path);
    static std::string TrimAtNul(const std::string& text);
    void ReadHHVersion();
    void ReadIEVersion();
    void readComponentVersion(const char* classKey, std::string& version, const char* notRegistered,
                              const char* notFound);
    void LookupHHFriendlyName();
    void LookupIEFriendlyName();
    int WindowsPlatformCode();
    void ShowErrorBox(const std::string& text);
    void ShowWarningBox(const std::string& text);
    // `name` as it is spelt in `folder`: itself when a file of that exact
    // name is there, else the one entry equal to it ignoring case.
    std::string spellingInFolder(const std::string& folder, const std::string& name);
    void ShowInfoBox(const std::string& text);

    HelpPlatform services_;

    std::string HHWindow_;
    std::string HHTopicURL_;
    std::int32_t HHTopicID_ = 0;
    std::string HHMsgTitle_;
    std::string HHMsgText_;
    std::string HHKeyword_;
    std::string HHDefaultURL_;
    std::string HHALink_;
    std::string CHMFile_;
    bool HHShowOnTop_ = false;

    std::string HHRegFileName_;
    std::string HHRegFilePath_;
    bool HHRegFileExists_ = false;
    // The registered name as spelt in the registered folder.
    std::string registeredSpelling_;

    std::string HHPopupFile_;
    std::int32_t HHPopupID_ = 0;
    std::string HHPopupText_;
    std::int32_t HHPopupType_ = 0;
    std::uint32_t HHPopupTextColor_ = 0;
    std::uint32_t HHPopupBackColor_ = 0;
    std::uint32_t HHPopupCustomTextColor_ = 0;
    std::uint32_t HHPopupCustomBackColor_ = 0;
    bool HHPopupCustomColors_ = false;
    std::string HHPopupTextFont_;
    std::string HHPopupTextSize_;
    bool HHPopupTextBold_ = false;
    bool HHPopupTextItalic_ = false;
    bool HHPopupTextUnderline_ = false;

    bool InstalledCache = false;
    std::string HHVersion_;
    std::string IEVersion_;
    std::string HHFriendlyName_;
    std::string IEFriendlyName_;
    WindowHandle HHWndHandle_ = 0;
    WindowHandle lastViewerHandle_ = 0;
};

} // namespace zelmora::help
