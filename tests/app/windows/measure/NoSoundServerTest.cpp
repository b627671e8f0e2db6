// The Measure Levels window with PULSE_SERVER naming a socket nobody
// serves: every step says so in the window, and nothing plays or is written.
#include "tests/app/fixtures/DocumentFixture.h"

#include "app/windows/measure/MeasureLevels.h"
#include "audio/AudioServer.h"

namespace zelmora::testing {
namespace {

struct StepRow {
    const char* name;
    const char* button;
};

class NoSoundServer : public DocumentTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(NoSoundServer, EveryStepSaysSoAndNothingIsWritten) {
    choose(*Combo2(), "2");
    openAdvanced();
    const QString before = txtN(0)->text();
    action("actionMeasureLevels")->trigger();
    MeasureLevels* measure = advanced().measureWindow();
    ASSERT_NE(measure, nullptr);
    enter(*controlOf<QLineEdit>(*measure, "txtDbfsAt94"), QStringLiteral("-30"));
    // No reminder box either: the fixture fails on one.
    QTest::mouseClick(controlOf<QPushButton>(*measure, GetParam().button), Qt::LeftButton);
    EXPECT_EQ(controlOf<QLabel>(*measure, "lblMeasureStatus")->text(),
              audio::AudioServer::unreachableMessage());
    EXPECT_FALSE(measure->isPlaying());
    EXPECT_FALSE(controlOf<QPushButton>(*measure, "cmdAccept")->isEnabled());
    EXPECT_EQ(txtN(0)->text(), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, NoSoundServer,
                         ::testing::Values(StepRow{"PlayAndMeasure", "cmdMeasure"},
                                           StepRow{"Background", "cmdBackground"},
                                           StepRow{"Calibrate", "cmdCalibrate"},
                                           StepRow{"Meter", "cmdMeter"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
