// The decimal mark at the edge between a setup file and the windows' fields:
// a number changes only in its mark, everything else stays as typed, and an
// older file's decimal commas read as the numbers they were typed as.
#include "setup/SetupNumbers.h"
#include "engine/NumberText.h"
#include "setup/SetupInput.h"
#include "setup/SetupReader.h"
#include "setup/SetupWriter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zelmora::setup {
namespace {

struct MarkCase {
    const char* name;
    const char* file;    // as a setup file holds it
    const char* comma;   // as a field shows it under ','
    const char* point;   // as a field shows it under '.'
    const char* written; // as the file gets it back from the comma field
};
void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.name;
}

const MarkCase kMarkCases[] = {
    {"Fraction", "75.5", "75,5", "75.5", "75.5"},
    {"Whole", "100", "100", "100", "100"},
    {"NegativeSign", "-3.5", "-3,5", "-3.5", "-3.5"},
    {"PlusSign", "+0.25", "+0,25", "+0.25", "+0.25"},
    {"LeadingMark", ".5", ",5", ".5", ".5"},
    {"TrailingMark", "5.", "5,", "5.", "5."},
    {"LeadingZeros", "007.50", "007,50", "007.50", "007.50"},
    {"Exponent", "1.5e3", "1,5e3", "1.5e3", "1.5e3"},
    {"BlanksAround", "  89.25 \t", "  89,25 \t", "  89.25 \t", "  89.25 \t"},
    // Saved by an older version under a comma locale.
    {"OlderFilesComma", "75,5", "75,5", "75.5", "75.5"},
    {"OlderFilesCommaWithExponent", "-1,5E-2", "-1,5E-2", "-1.5E-2", "-1.5E-2"},
    // Not numbers: kept exactly, whatever marks they hold.
    {"Empty", "", "", "", ""},
    {"BlanksOnly", "   ", "   ", "   ", "   "},
    {"Letters", "abc", "abc", "abc", "abc"},
    {"TwoMarks", "1.2.3", "1.2.3", "1.2.3", "1.2.3"},
    {"BothMarks", "1,234.5", "1,234.5", "1,234.5", "1,234.5"},
    {"NumberThenText", "75.5 dB", "75.5 dB", "75.5 dB", "75.5 dB"},
    {"MarkOnly", ".", ".", ".", "."},
    {"NotANumberSpelling", "nan", "nan", "nan", "nan"},
    {"Infinity", "1e999", "1e999", "1e999", "1e999"},
    {"Hex", "0x1.8p1", "0x1.8p1", "0x1.8p1", "0x1.8p1"},
};

class DecimalMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(DecimalMark, FileTextShowsWithTheUsersMarkAndIsWrittenWithThePoint) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(fieldText(c.file, ','), c.comma);
    EXPECT_EQ(fieldText(c.file, '.'), c.point);
    EXPECT_EQ(fileText(c.comma, ','), c.written);
    EXPECT_EQ(fileText(c.point, '.'), c.point);
    EXPECT_EQ(fileNumberText(c.file), c.point);
}

// The field means under its mark what the file means with the point.
TEST_P(DecimalMark, FieldAndFileMeanTheSameNumber) {
    const MarkCase& c = GetParam();
    const auto inFile = parseNumber(fileNumberText(c.file), '.');
    EXPECT_EQ(parseNumber(c.comma, ','), inFile);
    EXPECT_EQ(parseNumber(c.point, '.'), inFile);
    EXPECT_EQ(parseNumber(c.written, '.'), inFile);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalMark, ::testing::ValuesIn(kMarkCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Under ',' a text with a point is not a number the window reads; it stays
// as typed rather than becoming one in the file.
TEST(DecimalMarkTyped, PointUnderACommaMarkStaysAsTyped) {
    EXPECT_EQ(fileText("3.4", ','), "3.4");
    EXPECT_EQ(fileText("3,4", '.'), "3,4");
}

TEST(DecimalMarkDocument, EveryTextOfTheDocumentIsConvertedAndNothingElse) {
    SetupDocument file;
    file.speakerCount = 7;
    file.unit = DistanceUnit::Meters;
    file.lossPerDoubling = "4.5";
    file.advanced = true;
    for (std::size_t i = 0; i < file.channels.size(); ++i) {
        SetupChannel& ch = file.channels[i];
        ch.amp = std::to_string(100 + i) + ".5";
        ch.sen = "8" + std::to_string(i) + ".25";
        ch.dis = "3." + std::to_string(i);
        ch.sig = "-1.5";
        ch.rec = "abc.";
        file.measurements[i] = {static_cast<int>(i), "9" + std::to_string(i) + ".5", "80.0"};
    }

    const SetupDocument fields = documentForFields(file, ',');
    EXPECT_EQ(fields.speakerCount, 7);
    EXPECT_EQ(fields.unit, DistanceUnit::Meters);
    EXPECT_TRUE(fields.advanced);
    EXPECT_EQ(fields.lossPerDoubling, "4,5");
    for (std::size_t i = 0; i < file.channels.size(); ++i) {
        for (const Family family : kFamilies) {
            EXPECT_EQ(fields.channels[i][family], fieldText(file.channels[i][family], ','));
        }
        EXPECT_EQ(fields.measurements[i].nearIndex, static_cast<int>(i));
        EXPECT_EQ(fields.measurements[i].nearSpl, fieldText(file.measurements[i].nearSpl, ','));
        EXPECT_EQ(fields.measurements[i].spotSpl, "80,0");
    }
    EXPECT_EQ(fields.channels[0].rec, "abc.");
    EXPECT_EQ(documentForFile(fields, ','), file);
    EXPECT_EQ(documentForFile(documentForFields(file, '.'), '.'), file);
    EXPECT_EQ(withDecimalPoints(documentForFields(file, ',')), file);
}

// What the engine is given from a file, read as both programs read one: an
// older file's comma reads as the number, so a file saved under a comma
// locale calculates everywhere.
TEST(DecimalMarkDocument, OlderFilesCommaReachesTheEngineAsTheNumber) {
    const auto read = readSetupDocument(
        R"({"speakers":1,"lossPerDoubling":"4,5","channels":{"LF":{"amp":"75,5","sen":"89.25","dis":"a,b"}},)"
        R"("advanced":{"enabled":true,"channels":{"LF":{"nearSpl":"95,5","spotSpl":"80"}}}})");
    ASSERT_TRUE(std::holds_alternative<SetupDocument>(read));
    const PeakSplInput in = peakSplInput(withDecimalPoints(std::get<SetupDocument>(read)));
    const ChannelTexts& lf = in.channels[reportIndex(Channel::LF)];
    EXPECT_EQ(in.decimalMark, '.');
    EXPECT_EQ(in.lossPerDoubling, "4.5");
    EXPECT_EQ(lf.amp, "75.5");
    EXPECT_EQ(lf.sen, "89.25");
    EXPECT_EQ(lf.dis, "a,b");
    EXPECT_EQ(in.rows[entryIndex(Channel::LF)].nearSpl, "95.5");
    EXPECT_EQ(in.rows[entryIndex(Channel::LF)].spotSpl, "80");

    // The window's document: a number typed as "75,5" under ',' is held as
    // "75.5" and goes to the engine as the user typed it.
    SetupDocument held;
    held.channel(Channel::LF).amp = "75.5";
    EXPECT_EQ(peakSplInput(held, ',').channels[reportIndex(Channel::LF)].amp, "75,5");
    // Under '.' a typed "75,5" is no number; the document holds it as typed,
    // and the run must refuse it as the window always has, not read it as
    // an older file's comma.
    held.channel(Channel::LF).amp = "75,5";
    EXPECT_EQ(peakSplInput(held, '.').channels[reportIndex(Channel::LF)].amp, "75,5");
    EXPECT_EQ(peakSplInput(held, ',').channels[reportIndex(Channel::LF)].amp, "75,5");
}

// The near-field lists keep their unit while the advanced window is hidden;
// a file has no unit for them, so such rows are saved as the first
// distance and the run reads the lists' unit.
TEST(DecimalMarkDocument, NearListsInAnotherUnitSaveAsTheFirstDistance) {
    SetupDocument doc;
    doc.unit = DistanceUnit::Meters;
    doc.nearListsUnit = DistanceUnit::Feet;
    doc.measurement(Channel::LF).nearIndex = 5;
    EXPECT_EQ(peakSplInput(doc).measurementUnit, DistanceUnit::Feet);
    const auto read = readSetupDocument(writeSetupDocument(doc));
    ASSERT_TRUE(std::holds_alternative<SetupDocument>(read));
    const SetupDocument& back = std::get<SetupDocument>(read);
    EXPECT_EQ(back.measurement(Channel::LF).nearIndex, 0);
    EXPECT_EQ(back.nearUnit(), DistanceUnit::Meters);
}

} // namespace
} // namespace zelmora::setup
