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

#include "HelpRecords.h"
#include "platform/HelpPlatform.h"

namespace zelmora {

class HTMLHelp {
public:
    using WindowHandle = platform::WindowHandle;

    explicit HTMLHelp(platform::HelpPlatform services);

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
    void HHWindow(std::string value) { m_HHWindow = std::move(value); }
    const std::string& HHWindow() const { return m_HHWindow; }
    void HHTopicURL(std::string value) { m_HHTopicURL = std::move(value); }
    const std::string& HHTopicURL() const { return m_HHTopicURL; }
    void HHTopicID(std::int32_t value) { m_HHTopicID = value; }
    std::int32_t HHTopicID() const { return m_HHTopicID; }
    void HHMsgTitle(std::string value) { m_HHMsgTitle = std::move(value); }
    const std::string& HHMsgTitle() const { return m_HHMsgTitle; }
    void HHMsgText(std::string value) { m_HHMsgText = std::move(value); }
    const std::string& HHMsgText() const { return m_HHMsgText; }
    void HHKeyword(std::string value) { m_HHKeyword = std::move(value); }
    const std::string& HHKeyword() const { return m_HHKeyword; }
    void HHDefaultURL(std::string value) { m_HHDefaultURL = std::move(value); }
    const std::string& HHDefaultURL() const { return m_HHDefaultURL; }
    void HHALink(std::string value) { m_HHALink = std::move(value); }
    const std::string& HHALink() const { return m_HHALink; }
    void CHMFile(std::string value) { m_CHMFile = std::move(value); }
    const std::string& CHMFile() const { return m_CHMFile; }
    void HHShowOnTop(bool value) { m_HHShowOnTop = value; }
    bool HHShowOnTop() const { return m_HHShowOnTop; }

    // Read-only properties of the last registry lookup.
    const std::string& HHRegFileName() const { return m_HHRegFileName; }
    const std::string& HHRegFilePath() const { return m_HHRegFilePath; }
    bool HHRegFileExists() const { return m_HHRegFileExists; }

    // Write-only pop-up properties.
    void HHPopupFile(std::string value) { m_HHPopupFile = std::move(value); }
    void HHPopupID(std::int32_t value) { m_HHPopupID = value; }
    void HHPopupText(std::string value) { m_HHPopupText = std::move(value); }
    void HHPopupType(std::int32_t value) { m_HHPopupType = value; }
    void HHPopupTextColor(std::uint32_t value) { m_HHPopupTextColor = value; }
    void HHPopupBackColor(std::uint32_t value) { m_HHPopupBackColor = value; }
    void HHPopupCustomTextColor(std::uint32_t value) { m_HHPopupCustomTextColor = value; }
    void HHPopupCustomBackColor(std::uint32_t value) { m_HHPopupCustomBackColor = value; }
    void HHPopupCustomColors(bool value) { m_HHPopupCustomColors = value; }
    bool HHPopupCustomColors() const { return m_HHPopupCustomColors; }
    void HHPopupTextFont(std::string value) { m_HHPopupTextFont = std::move(value); }
    void HHPopupTextSize(std::string value) { m_HHPopupTextSize = std::move(value); }
    void HHPopupTextBold(bool value) { m_HHPopupTextBold = value; }
    void HHPopupTextItalic(bool value) { m_HHPopupTextItalic = value; }
    void HHPopupTextUnderline(bool value) { m_HHPopupTextUnderline = value; }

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
    WindowHandle LastViewerHandle() const { return m_lastViewerHandle; }

    static constexpr char kMessageCaption[] = "HTML Help Class";
    static constexpr char kRegistrationKey[] = "Software\\Microsoft\\Windows\\HTML Help";

private:
    struct FoundValue {
        bool found = false;
        std::string name;
        std::string data;
    };

    // Common steps of the display family: file checks, specification, owner,
    // viewer call. Returns the viewer's answer (no value when the call failed
    // or the checks stopped it).
    std::optional<WindowHandle> DisplayWithCommand(WindowHandle callerWindow, std::uint32_t command,
                                                   std::uintptr_t data, bool storeHandle);
    void DisplayLookup(WindowHandle callerWindow, std::uint32_t command, const std::string& keys,
                       bool openFileFirst);
    std::optional<WindowHandle> CallViewer(WindowHandle owner, const char* file,
                                           std::uint32_t command, std::uintptr_t data);
    WindowHandle OwnerFor(WindowHandle callerWindow) const;
    bool WindowTypeGiven() const;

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
    void ReadComponentVersion(const char* classKey, std::string& version, const char* notRegistered,
                              const char* notFound);
    void LookupHHFriendlyName();
    void LookupIEFriendlyName();
    int WindowsPlatformCode();
    void ShowErrorBox(const std::string& text);
    void ShowWarningBox(const std::string& text);
    void ShowInfoBox(const std::string& text);

    platform::HelpPlatform m_services;

    std::string m_HHWindow;
    std::string m_HHTopicURL;
    std::int32_t m_HHTopicID = 0;
    std::string m_HHMsgTitle;
    std::string m_HHMsgText;
    std::string m_HHKeyword;
    std::string m_HHDefaultURL;
    std::string m_HHALink;
    std::string m_CHMFile;
    bool m_HHShowOnTop = false;

    std::string m_HHRegFileName;
    std::string m_HHRegFilePath;
    bool m_HHRegFileExists = false;

    std::string m_HHPopupFile;
    std::int32_t m_HHPopupID = 0;
    std::string m_HHPopupText;
    std::int32_t m_HHPopupType = 0;
    std::uint32_t m_HHPopupTextColor = 0;
    std::uint32_t m_HHPopupBackColor = 0;
    std::uint32_t m_HHPopupCustomTextColor = 0;
    std::uint32_t m_HHPopupCustomBackColor = 0;
    bool m_HHPopupCustomColors = false;
    std::string m_HHPopupTextFont;
    std::string m_HHPopupTextSize;
    bool m_HHPopupTextBold = false;
    bool m_HHPopupTextItalic = false;
    bool m_HHPopupTextUnderline = false;

    bool InstalledCache = false;
    std::string m_HHVersion;
    std::string m_IEVersion;
    std::string m_HHFriendlyName;
    std::string m_IEFriendlyName;
    WindowHandle m_HHWndHandle = 0;
    WindowHandle m_lastViewerHandle = 0;
};

} // namespace zelmora
