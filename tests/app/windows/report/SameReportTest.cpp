// One setup file in the report window and in zelmora-calc --report: the
// same summary, titles and rows, word for word, the window's numbers with
// the user's decimal mark where zelmora-calc writes ".". Runs in the default
// locale and once more under a decimal-comma one
// (app_gui_tests.DecimalCommaLocale).
#include "app/windows/report/HeadroomReportWindow.h"
#include "cli/CalcCommand.h"
#include "tests/app/fixtures/DocumentFixture.h"

#include <QSettings>
#include <QTableWidget>

#include <sstream>

namespace zelmora::testing {
namespace {

struct SameReportCase {
    const char* name;
    const char* example; // a file of examples/, or null for `contents`
    const char* contents;
    // Typed into the report window with the user's mark, given to
    // zelmora-calc with "."; null keeps the defaults.
    const char* target;
    const char* margin;
};
void PrintTo(const SameReportCase& row, std::ostream* out) {
    *out << row.name;
}

const SameReportCase kSameReports[] = {
    {"FiveSpeakersFeet", "five-speakers-feet.json", nullptr, nullptr, nullptr},
    {"SevenSpeakersMetersAdvanced", "seven-speakers-meters-advanced.json", nullptr, "100.5", "0"},
    {"ChannelsWithoutFigures", nullptr,
     R"({"speakers":3,"channels":{"LF":{"amp":"100","sen":"90"},"RF":{"amp":"100","sen":"0"},)"
     R"("CF":{"amp":"-50","sen":"90"}}})",
     "99.5", "2.5"},
};

// A field of zelmora-calc's table without the spaces that align it.
QString trimmedField(const std::string& field) {
    return QString::fromStdString(field).trimmed();
}

class SameReportLocaleDecimalMark : public DocumentTest,
                                    public ::testing::WithParamInterface<SameReportCase> {
public:
    void SetUp() override {
        // The defaults, not a target an earlier test accepted.
        const QString program = QCoreApplication::applicationName();
        QSettings(program, program).remove(QStringLiteral("headroomReport"));
        DocumentTest::SetUp();
    }

    // What the window shows, with "." for the user's decimal mark. None of
    // the report's words holds a ",", so only the numbers change.
    static QString withPoint(QString text) {
        return text.replace(QLatin1Char(WindowingLayer::decimalMark()), QLatin1Char('.'));
    }

    static QString typed(const char* value) {
        return QString::fromLatin1(value).replace(QLatin1Char('.'),
                                                  QLatin1Char(WindowingLayer::decimalMark()));
    }
};

TEST_P(SameReportLocaleDecimalMark, WindowShowsTheWordsZelmoraCalcPrints) {
    const SameReportCase& c = GetParam();
    QString source;
    if (c.example != nullptr) {
        source = examplePath(c.example);
    } else {
        source = path(QStringLiteral("setup.json"));
        ASSERT_NO_FATAL_FAILURE(writeFile(source, c.contents));
    }
    std::vector<std::string> args{"--report"};
    if (c.target != nullptr) {
        args.insert(args.end(), {"--target", c.target, "--margin", c.margin});
    }
    args.push_back(source.toStdString());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::runZelmoraCalc(args, in, out, err), 0) << err.str();
    std::vector<std::string> printed;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        printed.push_back(line);
    }

    ASSERT_TRUE(window->openSetupFile(source));
    window->showHeadroomReport();
    const HeadroomReportWindow& report = *window->headroomReportWindow();
    if (c.target != nullptr) {
        auto* target = controlOf<QLineEdit>(report, "txtTarget");
        auto* margin = controlOf<QLineEdit>(report, "txtMargin");
        enter(*target, typed(c.target));
        enter(*margin, typed(c.margin));
        QTest::keyClick(margin, Qt::Key_Return);
        ASSERT_TRUE(controlOf<QLabel>(report, "lblTargetError")->text().isEmpty());
    }
    const auto* table = controlOf<QTableWidget>(report, "tblReport");
    ASSERT_EQ(printed.size(), 3u + static_cast<std::size_t>(table->rowCount())) << out.str();
    EXPECT_EQ(withPoint(controlOf<QLabel>(report, "lblSummary")->text()).toStdString(), printed[0]);

    auto fields = [&](std::size_t line) {
        QStringList texts;
        std::istringstream s(printed[line]);
        for (std::string field; std::getline(s, field, '\t');) {
            texts << trimmedField(field);
        }
        return texts;
    };
    QStringList titles;
    for (int column = 0; column < table->columnCount(); ++column) {
        titles << table->horizontalHeaderItem(column)->text();
    }
    EXPECT_EQ(titles, fields(2));
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList shown;
        for (int column = 0; column < table->columnCount(); ++column) {
            shown << withPoint(table->item(row, column)->text());
        }
        EXPECT_EQ(shown, fields(3 + static_cast<std::size_t>(row))) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, SameReportLocaleDecimalMark, ::testing::ValuesIn(kSameReports),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
