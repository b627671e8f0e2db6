// Takes the documentation's pictures of the real windows: types a typical
// five-speaker system into the main window, calculates, and saves the main
// window and the headroom report of the same system; then the Heights and
// Subwoofers window with four heights and two subwoofers typed in, and the
// report again with the heights and subwoofers of a setup opened; then
// opens the advanced window with measurements and saves it; then closes it and saves the main
// window with seven 2000 W channels, the top line selected, where the result columns are at their
// widest; last the help viewer on the main window's page, beside its contents
// (docs/help-viewer.png).
// Usage: zelmora-screenshots <output folder> [light|dark]; needs a display
// (Xvfb will do). "dark" draws the windows in a dark colour scheme and adds
// "-dark" to the file names.
#include "app/controls/DarkPalette.h"
#include "app/controls/EngineTexts.h"
#include "app/services/HelpSeam.h"
#include "app/services/ProgramWindows.h"
#include "app/services/WindowingLayer.h"
#include "app/windows/advanced/frmadvanced.h"
#include "app/windows/main/HyperlinkLine.h"
#include "app/windows/main/frmdB.h"
#include "app/windows/measure/MeasureLevels.h"
#include "app/windows/report/HeadroomReportWindow.h"
#include "app/windows/system/WholeSystemWindow.h"
#include "desktop/FramePlacement.h"
#include "desktop/QtMessageBoxService.h"
#include "help/viewer/chm/ChmArchive.h"
#include "help/viewer/window/ChmViewerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

class StopAtEnd final : public zelmora::ProgramExit {
public:
    void endNow() override {}
};

// Types `text` into a field the way a user would: click, select all, type.
void type(QLineEdit& field, const QString& text) {
    QTest::mouseClick(&field, Qt::LeftButton);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
}

// A control of a window by its system name; the windows keep them to themselves.
template <class Control> Control& control(const QWidget& window, const QString& name) {
    auto* found = window.findChild<Control*>(name);
    if (found == nullptr) {
        std::fprintf(stderr, "no control %s in %s\n", qPrintable(name),
                     qPrintable(window.objectName()));
        std::exit(1);
    }
    return *found;
}

QLineEdit& field(const QWidget& window, zelmora::Family family, zelmora::Channel channel) {
    return control<QLineEdit>(window, zelmora::fieldName(family, channel));
}

QLineEdit& row(const QWidget& window, const char* column, int index) {
    return control<QLineEdit>(window, QStringLiteral("%1(%2)").arg(column).arg(index));
}

void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTest::qWait(25);
    }
}

bool save(QWidget& window, const QString& path) {
    // The screen under the window, frame and all, as a user sees it.
    const QRect area = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

struct Setup {
    zelmora::Channel channel;
    const char* amp;
    const char* sen;
    const char* dis;
    const char* rec;
};

void enter(const QWidget& window, const Setup& s) {
    using zelmora::Family;
    type(field(window, Family::amp, s.channel), QString::fromLatin1(s.amp));
    type(field(window, Family::sen, s.channel), QString::fromLatin1(s.sen));
    type(field(window, Family::dis, s.channel), QString::fromLatin1(s.dis));
    type(field(window, Family::rec, s.channel), QString::fromLatin1(s.rec));
}

// The Measure Levels window on the first channel, with whatever sound
// devices the machine has (none without a sound server); saved to `path`
// and closed again, so nothing of it stays for the later pictures.
bool saveMeasure(zelmora::frmdB& window, const QString& path) {
    window.advanced().openMeasure(std::nullopt, zelmora::ReadingKind::NearField);
    if (window.advanced().measureWindow() == nullptr) {
        std::fprintf(stderr, "the Measure Levels window's library did not load\n");
        return false;
    }
    zelmora::MeasureLevels& measure = *window.advanced().measureWindow();
    measure.move(40, 40);
    if (!QTest::qWaitForWindowExposed(&measure)) {
        std::fprintf(stderr, "the Measure Levels window did not show\n");
    }
    settle();
    const bool ok = save(measure, path);
    measure.close();
    return ok;
}

// The Heights and Subwoofers window of a 5.1.4 system with a second,
// powered subwoofer, filled in through its buttons and cells; saved to
// `path` and hidden again.
bool saveWholeSystem(zelmora::frmdB& window, const QString& path) {
    window.showWholeSystem();
    zelmora::WholeSystemWindow& system = *window.wholeSystemWindow();
    system.move(40, 40);
    if (!QTest::qWaitForWindowExposed(&system)) {
        std::fprintf(stderr, "the Heights and Subwoofers window did not show\n");
    }
    const struct {
        const char* amp;
        const char* sen;
        const char* dis;
    } heights[] = {
        {"100", "87", "8.5"}, {"100", "87", "8.5"}, {"60", "85", "7"}, {"60", "85", "7"}};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(&control<QPushButton>(system, QStringLiteral("cmdAddHeight")),
                          Qt::LeftButton);
        type(row(system, "txtHeightAmp", i), QString::fromLatin1(heights[i].amp));
        type(row(system, "txtHeightSen", i), QString::fromLatin1(heights[i].sen));
        type(row(system, "txtHeightDis", i), QString::fromLatin1(heights[i].dis));
    }
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(&control<QPushButton>(system, QStringLiteral("cmdAddSubwoofer")),
                          Qt::LeftButton);
    }
    type(row(system, "txtSubwooferAmp", 0), QStringLiteral("500"));
    type(row(system, "txtSubwooferSen", 0), QStringLiteral("88"));
    type(row(system, "txtSubwooferDis", 0), QStringLiteral("10"));
    // Down on the closed selector chooses "Powered", as a user's key does.
    QTest::keyClick(&control<QComboBox>(system, QStringLiteral("cboSubwooferType(1)")),
                    Qt::Key_Down);
    settle();
    type(row(system, "txtSubwooferMaxSpl", 1), QStringLiteral("116"));
    type(row(system, "txtSubwooferDis", 1), QStringLiteral("12"));
    type(control<QLineEdit>(system, QStringLiteral("txtRoomGain")), QStringLiteral("4"));
    row(system, "txtHeightAmp", 0).setFocus(Qt::TabFocusReason);
    settle();
    const bool saved = save(system, path);
    system.hide();
    window.activateWindow();
    settle();
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString scheme = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("light");
    if (argc < 2 || argc > 3 ||
        (scheme != QLatin1String("light") && scheme != QLatin1String("dark"))) {
        std::fprintf(stderr, "usage: zelmora-screenshots <output folder> [light|dark]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool dark = scheme == QLatin1String("dark");
    if (dark) {
        // Before any window exists: the windows choose some colours as they are built.
        QApplication::setPalette(zelmora::darkPalette());
    }
    const auto picture = [&out, dark](const char* name) {
        return out.filePath(QString::fromLatin1(name) +
                            (dark ? QStringLiteral("-dark.png") : QStringLiteral(".png")));
    };
    zelmora::desktop::QtMessageBoxService boxes;
    StopAtEnd stop;
    zelmora::NoHelp help;
    zelmora::WindowingLayer layer(boxes);
    zelmora::ProgramWindows programWindows(stop);
    zelmora::HyperlinkLine linkLine; // as in the program: plain text without the library
    zelmora::frmdB window(zelmora::WindowServices{
        .layer = layer, .programWindows = programWindows, .help = help, .linkLine = linkLine});
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the main window did not become active\n");
    }
    settle();

    using zelmora::Channel;
    using zelmora::Family;
    control<QComboBox>(window, QStringLiteral("Combo2")).setCurrentIndex(4); // five speakers
    const Setup setup[] = {
        {Channel::LF, "120", "89", "10.5", "0"}, {Channel::RF, "120", "89", "10.5", "0"},
        {Channel::CF, "120", "90", "9", "-1.5"}, {Channel::LS, "80", "86", "6", "2"},
        {Channel::RS, "80", "86", "6.5", "2"},
    };
    for (const Setup& s : setup) {
        enter(window, s);
    }
    QTest::mouseClick(&control<QPushButton>(window, QStringLiteral("cmdCalc")), Qt::LeftButton);
    settle();
    bool ok = save(window, picture("main-window"));

    window.showHeadroomReport();
    zelmora::HeadroomReportWindow& report = *window.headroomReportWindow();
    report.move(40, 40);
    if (!QTest::qWaitForWindowExposed(&report)) {
        std::fprintf(stderr, "the headroom report did not show\n");
    }
    settle();
    ok = save(report, picture("headroom-report")) && ok;

    // Typed into the window before the setup below replaces them.
    ok = saveWholeSystem(window, picture("whole-system-window")) && ok;
    ok = saveMeasure(window, picture("measure-window")) && ok;

    // The same mains with a 5.1.4 system's heights and subwoofers: the
    // front heights reach the target, the rear ones fall short, and so do
    // the subwoofers of the LFE target with bass management.
    QTemporaryDir setupFolder;
    const QString wholeSystem = setupFolder.filePath(QStringLiteral("whole-system.json"));
    QFile wholeSystemFile(wholeSystem);
    if (!wholeSystemFile.open(QIODevice::WriteOnly) ||
        wholeSystemFile.write(R"({"speakers": 5, "unit": "feet", "lossPerDoubling": "6",
 "channels": {"LF": {"amp": "120", "sen": "89", "dis": "10.5", "rec": "0"},
              "RF": {"amp": "120", "sen": "89", "dis": "10.5", "rec": "0"},
              "CF": {"amp": "120", "sen": "90", "dis": "9", "rec": "-1.5"},
              "LS": {"amp": "80", "sen": "86", "dis": "6", "rec": "2"},
              "RS": {"amp": "80", "sen": "86", "dis": "6.5", "rec": "2"}},
 "heights": [{"channel": "TFL", "amp": "200", "sen": "92", "dis": "6"},
             {"channel": "TFR", "amp": "200", "sen": "92", "dis": "6"},
             {"channel": "TRL", "amp": "60", "sen": "85", "dis": "9"},
             {"channel": "TRR", "amp": "100", "sen": "88", "dis": "9"}],
 "subwoofers": {"roomGain": "6", "bassManagement": true, "lfeTarget": "115",
  "units": [{"name": "SW1", "amp": "500", "sen": "88", "dis": "10"},
            {"name": "SW2", "amp": "500", "sen": "88", "dis": "12"}]}})") < 0) {
        std::fprintf(stderr, "the whole system's setup could not be written\n");
        ok = false;
    }
    wholeSystemFile.close();
    if (!window.openSetupFile(wholeSystem)) {
        std::fprintf(stderr, "the whole system's setup did not open\n");
        ok = false;
    }
    // The report grows to make room for the new table: twice, so the
    // window system has drawn it at its new size.
    settle();
    settle();
    ok = save(report, picture("headroom-report-system")) && ok;
    // The report would stand in front of the next pictures.
    report.hide();
    window.activateWindow();
    settle();

    QTest::mouseClick(&control<QPushButton>(window, QStringLiteral("cmdAdvanced")), Qt::LeftButton);
    zelmora::frmadvanced& advanced = window.advanced();
    advanced.activateWindow();
    if (!QTest::qWaitForWindowActive(&advanced)) {
        std::fprintf(stderr, "the advanced window did not become active\n");
    }
    control<QCheckBox>(advanced, QStringLiteral("chkAdvanced")).setChecked(true);
    const char* nearSpl[] = {"96", "96.5", "97", "92", "92.5"};
    const char* spotSpl[] = {"84", "84.5", "86", "83", "82.5"};
    for (int i = 0; i < 5; ++i) {
        type(row(advanced, "txtN", i), QString::fromLatin1(nearSpl[i]));
        type(row(advanced, "txtL", i), QString::fromLatin1(spotSpl[i]));
    }
    control<QComboBox>(advanced, QStringLiteral("Nearcmb(2)")).setCurrentIndex(6);
    row(advanced, "txtN", 0).setFocus(Qt::TabFocusReason);
    settle();
    ok = save(advanced, picture("advanced-window")) && ok;

    // Back to distances typed into the main window for the next picture.
    control<QCheckBox>(advanced, QStringLiteral("chkAdvanced")).setChecked(false);
    QTest::mouseClick(&control<QPushButton>(advanced, QStringLiteral("cmdCancel")), Qt::LeftButton);
    window.activateWindow();
    settle();
    control<QComboBox>(window, QStringLiteral("Combo2")).setCurrentIndex(6); // seven speakers
    // All at the same distance and level, so every amplifier reaches its
    // rating on the same line and the top line asks the most of all of them.
    const Setup bigAmplifiers[] = {
        {Channel::LF, "2000", "89", "10", "0"}, {Channel::RF, "2000", "89", "10", "0"},
        {Channel::CF, "2000", "91", "10", "0"}, {Channel::LS, "2000", "87", "10", "0"},
        {Channel::RS, "2000", "87", "10", "0"}, {Channel::LR, "2000", "86", "10", "0"},
        {Channel::RR, "2000", "86", "10", "0"},
    };
    for (const Setup& s : bigAmplifiers) {
        enter(window, s);
    }
    QTest::mouseClick(&control<QPushButton>(window, QStringLiteral("cmdCalc")), Qt::LeftButton);
    // The top line: the most watts, and the limiting channels clipped.
    control<QListWidget>(window, QStringLiteral("List1")).setCurrentRow(0);
    settle();
    ok = save(window, picture("main-window-seven-2000w")) && ok;

    // The help file the build puts beside the programs.
    const QString helpFile =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZelmoraHelp.chm"));
    auto archive = zelmora::help::ChmArchive::open(helpFile);
    if (!archive) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(helpFile));
        return 1;
    }
    zelmora::help::ChmViewerWindow viewer(std::move(archive));
    viewer.showPage(QStringLiteral("mainwindow.htm"));
    viewer.resize(1000, 700);
    viewer.show();
    // The same place in every run, whatever an earlier run of the viewer kept.
    zelmora::desktop::placeFrame(viewer,
                                 [](const QSize&, const QRect& area) { return area.topLeft(); });
    viewer.activateWindow();
    if (!QTest::qWaitForWindowActive(&viewer)) {
        std::fprintf(stderr, "the help viewer did not become active\n");
    }
    settle();
    ok = save(viewer, picture("help-viewer")) && ok;
    return ok ? 0 : 1;
}
