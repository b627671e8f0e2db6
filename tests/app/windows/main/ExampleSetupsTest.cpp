// The example setups opened in the window (as `zelmora SETUP.json` opens
// them) give the very lines zelmora-calc prints for them, and the window
// then holds what the file holds.
#include "CalcCommand.h"
#include "DocumentFixture.h"
#include "ResultTexts.h"
#include "ResultsExport.h"
#include "SetupReader.h"

#include <cctype>
#include <sstream>

namespace zelmora::testing {
namespace {

// zelmora-calc's text output: the header lines, the 43 lines, then details.
QStringList calculatorLines(const QString& setupPath) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::runZelmoraCalc({setupPath.toStdString()}, in, out, err);
    EXPECT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    const auto lines = setup::textLines(text);
    const auto headerLines = setup::textLines(headerText()).size();
    QStringList result;
    for (std::size_t i = headerLines; i < headerLines + kResultLineCount && i < lines.size(); ++i) {
        result << QString::fromStdString(std::string(lines[i]));
    }
    return result;
}

class ExampleSetup : public DocumentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleSetup, OpensAndGivesTheLinesOfTheCommandLineCalculator) {
    const QString example = examplePath(GetParam());
    const QStringList expected = calculatorLines(example);
    ASSERT_EQ(expected.size(), kResultLineCount);
    ASSERT_TRUE(window->openSetupFile(example));
    EXPECT_EQ(listLines(), expected);
    EXPECT_EQ(List1()->currentRow(), kFullPowerLine);
    // What the window holds is what the file holds.
    const auto fromFile = setup::readSetupDocument(contentsOf(example).toStdString());
    ASSERT_TRUE(std::holds_alternative<setup::SetupDocument>(fromFile));
    const setup::SetupDocument& doc = std::get<setup::SetupDocument>(fromFile);
    EXPECT_EQ(Combo2()->currentText(), QString::number(doc.speakerCount));
    EXPECT_EQ(chkAdvanced()->isChecked(), doc.advanced);
    EXPECT_EQ(field(Family::dis, Channel::RS).text(),
              QString::fromStdString(doc.channel(Channel::RS).dis));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSetup,
                         ::testing::Values("five-speakers-feet.json",
                                           "seven-speakers-meters-advanced.json"),
                         [](const auto& row) {
                             std::string name = row.param;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

} // namespace
} // namespace zelmora::testing
