// The help class's display methods, pop-ups and window utilities, checked
// through the viewer calls and message boxes the fakes record.
#include <gtest/gtest.h>

#include "tests/help/HelpFixture.h"

namespace zelmora::testing {
namespace {

using help::HTMLHelp;

using Method = void (HTMLHelp::*)(WindowHandle);

constexpr char kHelpFile[] = "/docs/Manual.chm";

class DisplayTest : public HelpFixture {
protected:
    void SetUp() override {
        files.addFile(kHelpFile);
        help.CHMFile(kHelpFile);
    }
};

struct DisplayCase {
    const char* name;
    Method method;
    std::uint32_t command;
    bool withWindowType;
    bool storesHandle;
};

class DisplayFamilyTest : public DisplayTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayFamilyTest, SendsOneCallWithItsCommandAndSpecification) {
    const DisplayCase& row = GetParam();
    if (row.withWindowType) {
        help.HHWindow("Main");
    }
    help.HHTopicURL("results.htm");
    help.HHTopicID(7);
    viewer.nextHandle = 0x51;

    (help.*row.method)(0x99);

    ASSERT_EQ(viewer.calls.size(), 1u);
    const ViewerCall& call = viewer.calls[0];
    EXPECT_EQ(call.command, row.command);
    EXPECT_EQ(call.file, row.withWindowType ? "/docs/Manual.chm>Main" : "/docs/Manual.chm");
    EXPECT_EQ(call.owner, 0u) << "HHShowOnTop is false";
    switch (row.command) {
    case HelpCommand::HH_DISPLAY_TOPIC:
        EXPECT_EQ(call.text, "results.htm");
        break;
    case HelpCommand::HH_HELP_CONTEXT:
        EXPECT_EQ(call.data, 7u);
        break;
    case HelpCommand::HH_DISPLAY_SEARCH:
        ASSERT_TRUE(call.query);
        EXPECT_EQ(call.query->cbStruct, 32);
        EXPECT_EQ(call.query->fUniCodeStrings, 0);
        EXPECT_EQ(call.queryText, "");
        EXPECT_EQ(call.query->iProximity, 0);
        EXPECT_EQ(call.query->fStemmedSearch, 0);
        EXPECT_EQ(call.query->fTitleOnly, 0);
        EXPECT_EQ(call.query->fExecute, 1);
        break;
    default:
        EXPECT_EQ(call.data, 0u);
        break;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(help.HHWndHandle(), row.storesHandle ? 0x51u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, DisplayFamilyTest,
    ::testing::Values(DisplayCase{"TopicUrl", &HTMLHelp::HHDisplayTopicURL,
                                  HelpCommand::HH_DISPLAY_TOPIC, false, true},
                      DisplayCase{"TopicUrlWindow", &HTMLHelp::HHDisplayTopicURL,
                                  HelpCommand::HH_DISPLAY_TOPIC, true, true},
                      DisplayCase{"TopicId", &HTMLHelp::HHDisplayTopicID,
                                  HelpCommand::HH_HELP_CONTEXT, false, true},
                      DisplayCase{"TopicIdWindow", &HTMLHelp::HHDisplayTopicID,
                                  HelpCommand::HH_HELP_CONTEXT, true, true},
                      DisplayCase{"Search", &HTMLHelp::HHDisplaySearch,
                                  HelpCommand::HH_DISPLAY_SEARCH, false, true},
                      DisplayCase{"SearchWindow", &HTMLHelp::HHDisplaySearch,
                                  HelpCommand::HH_DISPLAY_SEARCH, true, true},
                      DisplayCase{"IndexKeepsNoHandle", &HTMLHelp::HHDisplayIndex,
                                  HelpCommand::HH_DISPLAY_INDEX, false, false},
                      DisplayCase{"IndexWindow", &HTMLHelp::HHDisplayIndex,
                                  HelpCommand::HH_DISPLAY_INDEX, true, true},
                      DisplayCase{"Contents", &HTMLHelp::HHDisplayContents,
                                  HelpCommand::HH_DISPLAY_TOC, false, true},
                      DisplayCase{"ContentsWindow", &HTMLHelp::HHDisplayContents,
                                  HelpCommand::HH_DISPLAY_TOC, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DisplayTest, FreshObjectSendsEmptyPageAndTopicZero) {
    help.HHDisplayTopicURL();
    help.HHDisplayTopicID();
    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[0].text, "");
    EXPECT_EQ(viewer.calls[1].data, 0u);
}

TEST_F(DisplayTest, OwnerIsTheCallerOnlyWhenShownOnTop) {
    help.HHDisplayContents(0x77);
    help.HHShowOnTop(true);
    help.HHDisplayContents(0x77);
    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[0].owner, 0u);
    EXPECT_EQ(viewer.calls[1].owner, 0x77u);
}

TEST_F(DisplayTest, WindowTypeOfSpacesCountsAsBlank) {
    help.HHWindow("   ");
    help.HHDisplayContents();
    help.HHDisplayKeyword();
    ASSERT_EQ(viewer.calls.size(), 3u);
    EXPECT_EQ(viewer.calls[0].file, kHelpFile);
    ASSERT_TRUE(viewer.calls[2].link);
    EXPECT_EQ(viewer.calls[2].link->window, std::nullopt);
}

TEST_F(DisplayTest, FailedViewerCallKeepsTheHandleAndShowsNothing) {
    viewer.nextHandle = 0x10;
    help.HHDisplayContents();
    viewer.nextHandle = std::nullopt;
    help.HHDisplayTopicID();
    help.HHDisplaySearch();
    EXPECT_EQ(viewer.calls.size(), 3u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(help.HHWndHandle(), 0x10u);
    EXPECT_EQ(help.lastViewerHandle(), 0u);
}

TEST_F(DisplayTest, KeywordOpensTheFileThenLooksUpWithTheRecord) {
    help.HHWindow("Main");
    help.HHKeyword("CLIPPED;Headroom");
    help.HHMsgTitle("Not found");
    help.HHDefaultURL("results.htm");
    viewer.answers = {0x31, 0x32};

    help.HHDisplayKeyword(0x5);

    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[0].command, HelpCommand::HH_DISPLAY_TOPIC);
    EXPECT_EQ(viewer.calls[0].file, kHelpFile) << "never the >window suffix";
    EXPECT_EQ(viewer.calls[0].data, 0u);
    const ViewerCall& lookup = viewer.calls[1];
    EXPECT_EQ(lookup.command, HelpCommand::HH_KEYWORD_LOOKUP);
    EXPECT_EQ(lookup.file, kHelpFile);
    ASSERT_TRUE(lookup.link);
    EXPECT_EQ(lookup.link->cbStruct, 32);
    EXPECT_EQ(lookup.link->fReserved, 0);
    EXPECT_EQ(lookup.link->keywords, "CLIPPED;Headroom");
    EXPECT_EQ(lookup.link->url, "results.htm");
    EXPECT_EQ(lookup.link->msgText, std::nullopt) << "empty text goes as no text";
    EXPECT_EQ(lookup.link->msgTitle, "Not found");
    EXPECT_EQ(lookup.link->window, "Main");
    EXPECT_EQ(lookup.link->fIndexOnFail, 0);
    EXPECT_EQ(help.HHWndHandle(), 0x32u);
}

TEST_F(DisplayTest, KeywordLookupIsSentEvenWhenOpeningFails) {
    viewer.answers = {std::nullopt, 0x40};
    help.HHDisplayKeyword();
    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[1].command, HelpCommand::HH_KEYWORD_LOOKUP);
    EXPECT_EQ(help.HHWndHandle(), 0x40u);
}

TEST_F(DisplayTest, ALinkSendsOneLookupWithTheLinkNames) {
    help.HHALink("Units");
    help.HHMsgText("No topic");
    help.HHDisplayALink();
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].command, HelpCommand::HH_ALINK_LOOKUP);
    ASSERT_TRUE(viewer.calls[0].link);
    EXPECT_EQ(viewer.calls[0].link->keywords, "Units");
    EXPECT_EQ(viewer.calls[0].link->msgText, "No topic");
    EXPECT_EQ(viewer.calls[0].link->url, std::nullopt);
    EXPECT_EQ(viewer.calls[0].link->msgTitle, std::nullopt);
}

TEST_F(DisplayTest, CloseSendsCloseAllWithEmptyFileAndKeepsTheHandle) {
    viewer.nextHandle = 0x12;
    help.HHDisplayContents();
    help.HHClose();
    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[1].command, HelpCommand::HH_CLOSE_ALL);
    EXPECT_EQ(viewer.calls[1].file, "");
    EXPECT_EQ(viewer.calls[1].owner, 0u);
    EXPECT_EQ(viewer.calls[1].data, 0u);
    EXPECT_EQ(help.HHWndHandle(), 0x12u);
}

// ---- File checks ------------------------------------------------------------

TEST_F(HelpFixture, MissingFileWarnsWithTheFullPathEveryTime) {
    help.CHMFile("/opt/zelmora/ZelmoraHelp.chm");
    help.HHDisplayContents();
    help.HHDisplayTopicID();
    EXPECT_TRUE(viewer.calls.empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const desktop::MessageBoxRequest& message : messages.shown) {
        EXPECT_EQ(message.text, "The file /opt/zelmora/ZelmoraHelp.chm" + kMissingFileTail);
        EXPECT_EQ(message.title, "HTML Help Class");
        EXPECT_EQ(message.icon, desktop::MessageBoxIcon::Warning);
    }
    EXPECT_EQ(help.CHMFile(), "/opt/zelmora/ZelmoraHelp.chm");
}

TEST_F(HelpFixture, NameNotEndingInChmIsRefusedBeforeTheSearch) {
    help.CHMFile("/docs/readme.txt");
    help.HHDisplayIndex();
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_TRUE(files.searched.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "/docs/readme.txt is not a valid HTML Help file.");
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Warning);
}

TEST_F(HelpFixture, ExtensionCheckIgnoresCase) {
    files.addFile("/docs/UPPER.CHM");
    help.CHMFile("/docs/UPPER.CHM");
    help.HHDisplayContents();
    EXPECT_EQ(viewer.calls.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HelpFixture, BareNameIsLookedForInTheProgramFolder) {
    files.addFile("/opt/zelmora/Library.chm");
    help.CHMFile("Library.chm");
    help.HHDisplayContents();
    EXPECT_EQ(help.CHMFile(), "/opt/zelmora/Library.chm") << "completed in place";
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].file, "/opt/zelmora/Library.chm");
}

TEST_F(HelpFixture, HandleReadWhileZeroWarns) {
    EXPECT_EQ(help.HHWndHandle(), 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "No HTML Help window handle to retrieve.");
    EXPECT_EQ(messages.shown[0].title, "HTML Help Class");
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Warning);
}

// ---- Pop-ups ----------------------------------------------------------------

TEST_F(HelpFixture, LiteralPopupSendsTheRecordThenResetsTheStyle) {
    help.HHPopupType(4);
    help.HHPopupText("Headroom is what is left.");
    help.HHPopupTextFont("Courier");
    help.HHPopupTextSize("12");
    help.HHPopupTextBold(true);
    help.HHPopupTextColor(0x0000FF);
    help.HHPopupBackColor(0xFFFFFF);
    help.HHPopupCustomTextColor(0x00FF00);
    help.HHPopupCustomBackColor(0x000000);

    EXPECT_TRUE(help.HHDisplayPopup(0x66));
    EXPECT_TRUE(help.HHDisplayPopup(0x66));

    ASSERT_EQ(viewer.calls.size(), 2u);
    const ViewerCall& first = viewer.calls[0];
    EXPECT_EQ(first.command, HelpCommand::HH_DISPLAY_TEXT_POPUP);
    EXPECT_EQ(first.owner, 0x66u) << "the caller owns a pop-up whatever HHShowOnTop says";
    EXPECT_EQ(first.file, std::nullopt);
    ASSERT_TRUE(first.popup);
    const HH_POPUP& record = first.popup->record;
    EXPECT_EQ(record.cbStruct, 52);
    EXPECT_EQ(record.hinst, 0u);
    EXPECT_EQ(record.idString, 0u);
    EXPECT_EQ(first.popup->text, "Headroom is what is left.");
    EXPECT_EQ(record.pt.x, 120);
    EXPECT_EQ(record.pt.y, 340);
    EXPECT_EQ(record.clrForeground, 0x0000FFu);
    EXPECT_EQ(record.clrBackground, 0xFFFFFFu);
    EXPECT_EQ(record.rcMargins.left, -1);
    EXPECT_EQ(record.rcMargins.top, -1);
    EXPECT_EQ(record.rcMargins.right, -1);
    EXPECT_EQ(record.rcMargins.bottom, -1);
    EXPECT_EQ(first.popup->font, "Courier, 12, ascii, Bold ");

    const ViewerCall& second = viewer.calls[1];
    ASSERT_TRUE(second.popup);
    EXPECT_EQ(second.popup->font, "Arial, 10, ascii, ");
    EXPECT_EQ(second.popup->record.clrForeground, 0u);
    EXPECT_EQ(second.popup->record.clrBackground, 0u);
    EXPECT_EQ(second.popup->text, "Headroom is what is left.") << "the text is kept";
    EXPECT_EQ(help.HHWndHandle(), 0u) << "pop-ups leave the handle alone";
}

TEST_F(HelpFixture, CustomColoursChooseTheCustomPair) {
    help.HHPopupType(4);
    help.HHPopupText("x");
    help.HHPopupCustomColors(true);
    help.HHPopupTextColor(0x1);
    help.HHPopupCustomTextColor(0x123456);
    help.HHPopupCustomBackColor(0x654321);
    help.HHDisplayPopup();
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].popup->record.clrForeground, 0x123456u);
    EXPECT_EQ(viewer.calls[0].popup->record.clrBackground, 0x654321u);
    EXPECT_TRUE(help.HHPopupCustomColors()) << "not part of the reset";
}

struct FontCase {
    const char* name;
    bool bold, italic, underline;
    const char* font;
};

class PopupFontTest : public HelpFixture, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PopupFontTest, StylesFollowTheFaceAndSizeInFixedOrder) {
    const FontCase& row = GetParam();
    help.HHPopupType(4);
    help.HHPopupText("x");
    help.HHPopupTextBold(row.bold);
    help.HHPopupTextItalic(row.italic);
    help.HHPopupTextUnderline(row.underline);
    help.HHDisplayPopup();
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].popup->font, row.font);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PopupFontTest,
    ::testing::Values(FontCase{"Plain", false, false, false, "Arial, 10, ascii, "},
                      FontCase{"Bold", true, false, false, "Arial, 10, ascii, Bold "},
                      FontCase{"Italic", false, true, false, "Arial, 10, ascii, Italic "},
                      FontCase{"Underline", false, false, true, "Arial, 10, ascii, Underline"},
                      FontCase{"BoldUnderline", true, false, true,
                               "Arial, 10, ascii, Bold Underline"},
                      FontCase{"All", true, true, true, "Arial, 10, ascii, Bold Italic Underline"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(HelpFixture, PopupsThatShowNothingKeepTheStyle) {
    help.HHPopupTextFont("Courier");
    help.HHPopupTextColor(0x0000FF);

    help.HHPopupType(0);
    EXPECT_TRUE(help.HHDisplayPopup());
    help.HHPopupType(4); // no text
    EXPECT_TRUE(help.HHDisplayPopup());
    help.HHPopupType(3); // no such source
    EXPECT_TRUE(help.HHDisplayPopup());
    EXPECT_TRUE(viewer.calls.empty());

    help.HHPopupType(4);
    help.HHPopupText("now");
    help.HHDisplayPopup();
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].popup->font, "Courier, 10, ascii, ");
    EXPECT_EQ(viewer.calls[0].popup->record.clrForeground, 0x0000FFu);
}

TEST_F(HelpFixture, FilePopupNamesTheTextFileInsideTheHelpFile) {
    files.addFile("/docs/Manual.chm");
    help.CHMFile("/docs/Manual.chm");
    help.HHPopupType(1);
    help.HHPopupFile("popups.txt");
    help.HHPopupID(2);
    help.HHPopupText("ignored");
    help.HHDisplayPopup(0x3);
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].file, "/docs/Manual.chm::/popups.txt");
    EXPECT_EQ(viewer.calls[0].popup->record.idString, 2u);
    EXPECT_EQ(viewer.calls[0].popup->text, std::nullopt);
}

TEST_F(HelpFixture, FilePopupRefusesASourceThatIsNoTextFile) {
    files.addFile("/docs/Manual.chm");
    help.CHMFile("/docs/Manual.chm");
    help.HHPopupType(1);
    help.HHPopupFile("popups.htm");
    help.HHPopupTextFont("Courier");
    help.HHDisplayPopup();
    EXPECT_TRUE(viewer.calls.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The file specified as the text popup source, 'popups.htm', "
                                      "is not a valid popup file.");

    help.HHPopupType(4);
    help.HHPopupText("x");
    help.HHDisplayPopup();
    EXPECT_EQ(viewer.calls.at(0).popup->font, "Courier, 10, ascii, ") << "no reset after refusal";
}

TEST_F(HelpFixture, FilePopupNeedsTheHelpFile) {
    help.CHMFile("/docs/Missing.chm");
    help.HHPopupType(1);
    help.HHPopupFile("popups.txt");
    help.HHDisplayPopup();
    EXPECT_TRUE(viewer.calls.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The file /docs/Missing.chm" + kMissingFileTail);
}

TEST_F(HelpFixture, ResourcePopupFailsToTheCallerWithoutTheResource) {
    help.HHPopupType(2);
    help.HHPopupID(7);
    EXPECT_FALSE(help.HHDisplayPopup());
    EXPECT_TRUE(viewer.calls.empty());

    strings.texts[7] = "From the resources";
    EXPECT_TRUE(help.HHDisplayPopup());
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].file, std::nullopt);
    EXPECT_EQ(viewer.calls[0].popup->text, "From the resources");
    EXPECT_EQ(viewer.calls[0].popup->record.idString, 0u);
}

TEST_F(HelpFixture, PopupViewerFailureReachesTheCaller) {
    viewer.nextHandle = std::nullopt;
    help.HHPopupType(4);
    help.HHPopupText("x");
    EXPECT_FALSE(help.HHDisplayPopup());
}

// ---- Window utilities and help-file names ---------------------------------

TEST_F(HelpFixture, WindowUtilitiesReachTheirServices) {
    help.HHDeleteJumpURLSysMenu(0x1234);
    help.HHInvokeWhatsThisHelp(0x4321);
    ASSERT_EQ(systemMenu.deleted.size(), 1u);
    EXPECT_EQ(systemMenu.deleted[0].first, 0x1234u);
    EXPECT_EQ(systemMenu.deleted[0].second, 0xEFFFu);
    EXPECT_EQ(contextHelp.windows, std::vector<WindowHandle>{0x4321});
}

TEST_F(HelpFixture, SetHelpFileAnswersBySelector) {
    EXPECT_EQ(help.HHSetHelpFile(1), "/opt/zelmora/Library.chm");
    EXPECT_EQ(help.HHSetHelpFile(2), "Library.txt");
    EXPECT_EQ(help.HHSetHelpFile(0), "");
    EXPECT_EQ(help.HHSetHelpFile(-1), "");
    EXPECT_EQ(help.HHSetHelpFile(3), "");
}

} // namespace
} // namespace zelmora::testing
