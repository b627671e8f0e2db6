// The Measure Levels window comes from a library of its own. Without that
// library, or with one of another version, asking for the window from the
// View menu or from a reading field's menu gives one box saying why and
// what to do, in lines that fit a box, each time it is asked for, and
// nothing else: no window, no crash, the readings as they were.
#include "tests/app/fixtures/ContextMenu.h"
#include "tests/app/fixtures/DocumentFixture.h"

#include "app/windows/measure/MeasureLevels.h"
#include "app/windows/measure/MeasureWindowLibrary.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace zelmora::testing {
namespace {

// From a reading field the advanced window is open; from the View menu it
// may be put away, and the box then belongs to the main window.
enum class Opened { FromTheViewMenu, FromTheViewMenuAlone, FromAReadingField };
enum class Holds { Nothing, OtherVersion };

struct UnavailableRow {
    const char* name;
    Holds holds;
    Opened opened;
};
void PrintTo(const UnavailableRow& row, std::ostream* out) {
    *out << row.name;
}

class MeasureWindowUnavailable : public DocumentTest,
                                 public ::testing::WithParamInterface<UnavailableRow> {
public:
    // A folder of a fixed length, so the box's lines break in fixed places.
    QTemporaryDir folder{QStringLiteral("/tmp/zelmora-mw-XXXXXX")};
    QString file() const { return folder.filePath(QStringLiteral("libzelmora-measurewindow.so")); }

    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        if (GetParam().holds == Holds::OtherVersion) {
            ASSERT_TRUE(
                QFile::copy(QDir(QStringLiteral(ZELMORA_OTHER_VERSION_MEASURE_WINDOW_FOLDER))
                                .filePath(QStringLiteral("libzelmora-measurewindow.so")),
                            file()));
        }
    }

    // The box the advanced window shows, worded and broken into lines of at
    // most 70 characters by hand.
    QString expectedText() const {
        if (GetParam().holds == Holds::Nothing) {
            return QStringLiteral(
                       "The Measure Levels window is unavailable: libzelmora-measurewindow.so\r\n"
                       "is in none of %1. Reinstalling Zelmora restores\r\n"
                       "it.")
                .arg(folder.path());
        }
        return QStringLiteral("The Measure Levels window is unavailable:\r\n"
                              "%1 belongs to another\r\n"
                              "version of Zelmora. Reinstalling Zelmora restores it.")
            .arg(file());
    }

    void askForTheWindow() {
        if (GetParam().opened != Opened::FromAReadingField) {
            action("actionMeasureLevels")->trigger();
            return;
        }
        EntryField& field = *txtL(0);
        QMenu* menu = openContextMenu(field);
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QStringLiteral("actionMeasureReading"));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        menu->close();
    }
};

TEST_P(MeasureWindowUnavailable, SaysWhyInOneBoxEachTimeAndOpensNothing) {
    choose(*Combo2(), "2");
    openAdvanced();
    QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
    ASSERT_TRUE(chkAdvanced()->isChecked());
    enter(*txtN(0), QStringLiteral("90"));
    enter(*txtL(0), QStringLiteral("80"));
    const bool advancedShown = GetParam().opened != Opened::FromTheViewMenuAlone;
    if (!advancedShown) {
        QTest::mouseClick(cmdCancel(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }));
    }
    advanced().takeMeasureWindowFrom(MeasureWindowLibrary({folder.path()}));

    for (int attempt = 0; attempt < 2; ++attempt) {
        expectBox(expectedText(), QStringLiteral("Measure Levels"), MessageBoxButtons::Ok,
                  MessageBoxAnswer::Ok, MessageBoxIcon::Warning);
        askForTheWindow();
        EXPECT_TRUE(boxes.expected.empty()) << "attempt " << attempt << ": no box said why";
        EXPECT_EQ(advanced().measureWindow(), nullptr);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().owner,
                  advancedShown ? static_cast<QWidget*>(&advanced()) : window.get())
            << "the box belongs to another window than the one asking";
    }
    EXPECT_EQ(txtN(0)->text(), QStringLiteral("90"));
    EXPECT_EQ(txtL(0)->text(), QStringLiteral("80"));
    EXPECT_EQ(advanced().isVisible(), advancedShown);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, MeasureWindowUnavailable,
    ::testing::Values(
        UnavailableRow{"MissingFromTheViewMenu", Holds::Nothing, Opened::FromTheViewMenu},
        UnavailableRow{"MissingFromAReadingField", Holds::Nothing, Opened::FromAReadingField},
        UnavailableRow{"MissingFromTheViewMenuAlone", Holds::Nothing, Opened::FromTheViewMenuAlone},
        UnavailableRow{"OtherVersionFromTheViewMenu", Holds::OtherVersion, Opened::FromTheViewMenu},
        UnavailableRow{"OtherVersionFromAReadingField", Holds::OtherVersion,
                       Opened::FromAReadingField}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
