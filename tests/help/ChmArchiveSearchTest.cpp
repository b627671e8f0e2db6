// The help search on the real ZelmoraHelp.chm: which topics a query finds
// and the order they are listed in. Each row shows one rule (stems, every
// word, phrases, titles first); `head` is the ranked start of the list the
// rule decides, `pages` every page found.
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include "QStringPrinter.h"
#include "platform/ChmArchive.h"

namespace zelmora::testing {
namespace {

using platform::ChmArchive;

struct HelpSearch {
    const char* name;
    QString query;
    QStringList head;
    QStringList pages;
};

void PrintTo(const HelpSearch& row, std::ostream* out) {
    *out << row.name;
}

class HelpFileSearch : public ::testing::TestWithParam<HelpSearch> {
protected:
    static void SetUpTestSuite() { archive = ChmArchive::Open(QStringLiteral(ZELMORA_HELP_FILE)); }
    static void TearDownTestSuite() { archive.reset(); }

    static std::unique_ptr<ChmArchive> archive;
};

std::unique_ptr<ChmArchive> HelpFileSearch::archive;

QStringList Sorted(QStringList pages) {
    pages.sort();
    return pages;
}

TEST_P(HelpFileSearch, ListsTheRankedPages) {
    ASSERT_NE(archive, nullptr) << "the build compiles the help file before the tests";
    const HelpSearch& row = GetParam();
    const QStringList found = archive->search(row.query);
    EXPECT_EQ(found.mid(0, row.head.size()), row.head) << found.join(u' ').toStdString();
    EXPECT_EQ(Sorted(found), Sorted(row.pages));
}

INSTANTIATE_TEST_SUITE_P(
    ChmArchive, HelpFileSearch,
    ::testing::Values(
        // Only the headroom report says "clipping"; the results and getting
        // started pages say "clipped", "CLIPPED" and "clips".
        HelpSearch{"StemFindsEveryInflection",
                   "clipping",
                   {"/results.htm", "/headroomreport.htm", "/gettingstarted.htm"},
                   {"/results.htm", "/headroomreport.htm", "/gettingstarted.htm"}},
        HelpSearch{"CaseIsIgnored",
                   "CLIPPED",
                   {"/results.htm", "/headroomreport.htm", "/gettingstarted.htm"},
                   {"/results.htm", "/headroomreport.htm", "/gettingstarted.htm"}},
        HelpSearch{"PlainWordTiesListByTitle",
                   "decibel",
                   {"/messages.htm", "/formulas.htm"},
                   {"/messages.htm", "/formulas.htm"}},
        HelpSearch{"TwoWordsFindPagesWithBoth",
                   "clipping sensitivity",
                   {"/headroomreport.htm", "/gettingstarted.htm"},
                   {"/headroomreport.htm", "/gettingstarted.htm"}},
        // The menus page says "result" and "list", never "result list".
        HelpSearch{"WordsFindThemApart",
                   "list result",
                   {},
                   {"/setupfiles.htm", "/headroomreport.htm", "/mainwindow.htm", "/results.htm",
                    "/gettingstarted.htm", "/messages.htm"}},
        HelpSearch{"PhraseFindsItsWordsTogether",
                   "\"result list\"",
                   {"/headroomreport.htm", "/mainwindow.htm"},
                   {"/headroomreport.htm", "/mainwindow.htm", "/gettingstarted.htm",
                    "/messages.htm", "/results.htm"}},
        HelpSearch{"PhraseKeepsItsOrder", "\"list result\"", {}, {}},
        // The menus page says "window" more often than either window page.
        HelpSearch{"TitlesHoldingTheWordComeFirst",
                   "window",
                   {"/advanced.htm", "/mainwindow.htm", "/setupfiles.htm"},
                   {"/advanced.htm", "/mainwindow.htm", "/setupfiles.htm", "/headroomreport.htm",
                    "/gettingstarted.htm", "/messages.htm", "/formulas.htm"}},
        HelpSearch{"TitleHoldingEveryWordComesFirst",
                   "main window",
                   {"/mainwindow.htm", "/setupfiles.htm", "/advanced.htm"},
                   {"/mainwindow.htm", "/setupfiles.htm", "/advanced.htm", "/headroomreport.htm",
                    "/gettingstarted.htm"}},
        HelpSearch{
            "DecimalNumberAsWritten", "2.83", {"/headroomreport.htm"}, {"/headroomreport.htm"}},
        HelpSearch{"WordFoundNowhere", "zzzunheardof", {}, {}},
        HelpSearch{"OneWordFoundNowhereFindsNothing", "clipping zzzunheardof", {}, {}}),
    [](const ::testing::TestParamInfo<HelpSearch>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
