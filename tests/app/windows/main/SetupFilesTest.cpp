// Setups in and out of the windows: a setup typed by keys, saved and opened
// in a new window gives the same entries and results; files that cannot be used change
// nothing and say why; a save that fails leaves the old file; the last
// session is kept on every way out and comes back only when asked for.
#include "tests/app/fixtures/DocumentFixture.h"

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelmora::testing {
namespace {

// Gives up root's right to write anywhere for as long as it lives, so a
// folder without write permission refuses the test as it refuses a user.
class WithoutRoot {
public:
    // Does nothing for a test run by an ordinary user, whom the folder's permissions refuse
    // anyway.
    WithoutRoot() {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The group goes first: once the effective user is no longer root, the system would
            // refuse to change the group.
            dropped_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
        }
    }
    ~WithoutRoot() {
        if (dropped_) {
            // The reverse order of the constructor: the user must be root again before the group
            // can be set back. This works because only the effective user was changed, not the
            // real one.
            [[maybe_unused]] const int user = seteuid(0);
            [[maybe_unused]] const int group = setegid(0);
        }
    }
    // A copy would take root's rights back when it ended, while the first object still counts on
    // being without them.
    WithoutRoot(const WithoutRoot&) = delete;
    WithoutRoot& operator=(const WithoutRoot&) = delete;

private:
    bool dropped_ = false;
};

using SetupFiles = DocumentTest;

TEST_F(SetupFiles, ASetupTypedSavedAndOpenedInANewWindowShowsTheSameEntriesAndResults) {
    // The count comes before the entries, since the fields of a channel not in use hold 0.
    choose(*Combo2(), QStringLiteral("5"));
    choose(*Combo1(), QStringLiteral("meters"));
    enter(*txtloss(), QStringLiteral("5.5"));
    const std::array<Channel, 5> used{Channel::LF, Channel::RF, Channel::CF, Channel::LS,
                                      Channel::RS};
    // Nearly every field gets a value of its own, so a mix-up of channels shows. For i = 3, LS
    // gets amp 130, sen 89, dis 3.3 and sig -3.
    for (std::size_t i = 0; i < used.size(); ++i) {
        enter(field(Family::amp, used[i]), QString::number(100 + 10 * i));
        enter(field(Family::sen, used[i]), QString::number(86 + i));
        enter(field(Family::dis, used[i]), QStringLiteral("3.%1").arg(i));
        enter(field(Family::sig, used[i]), i < 3 ? QStringLiteral("0") : QStringLiteral("-3"));
        enter(field(Family::rec, used[i]), QStringLiteral("1.5"));
    }
    ASSERT_NO_FATAL_FAILURE(openAdvanced());
    QTest::mouseClick(chkAdvanced(), Qt::LeftButton);
    for (int row = 0; row < 5; ++row) {
        // Each row differs here as well: row 2 takes list index 12, then 96.5 and 82 as its
        // readings.
        ASSERT_NO_FATAL_FAILURE(choose(*Nearcmb(row), Nearcmb(row)->itemText(10 + row)));
        enter(*txtN(row), QStringLiteral("9%1.5").arg(row + 4));
        enter(*txtL(row), QStringLiteral("8%1").arg(row));
    }
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    ASSERT_FALSE(advanced().isVisible());
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    ASSERT_EQ(List1()->count(), kResultLineCount);
    const QStringList typed = controlState();

    dialogs.saveNames.push_back(path("typed.json"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.saves, 1) << "an untitled setup is saved as a new file";
    ASSERT_TRUE(QFile::exists(path("typed.json")));

    ASSERT_NO_FATAL_FAILURE(restart());
    // The new window starts without results, so those compared below can only come from opening
    // the file.
    ASSERT_EQ(List1()->count(), 0);
    dialogs.openNames.push_back(path("typed.json"));
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(controlState(), typed);
    EXPECT_FALSE(advanced().isVisible()) << "the advanced window is set, not shown";

    // Saving the opened setup again writes the same file, to the same name.
    const QByteArray saved = contentsOf(path("typed.json"));
    // The file is removed first, so what is read afterwards was written by the second save and is
    // not left from the first.
    QFile::remove(path("typed.json"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.saves, 1) << "the opened file's name is kept";
    EXPECT_EQ(contentsOf(path("typed.json")), saved);
}

// The toolkit's line edits hold 32767 characters unless told otherwise; a
// longer text a setup holds comes back whole after open, calculate, save
// and open again, in both windows.
// Compares texts too long for a readable failure message by their length first.
void expectWhole(const QString& shown, const QString& stored) {
    // An ASSERT leaves only the function it stands in; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    ASSERT_EQ(shown.size(), stored.size());
    EXPECT_TRUE(shown == stored);
}

TEST_F(SetupFiles, TextsLongerThanTheToolkitsDefaultLimitAreKeptWhole) {
    constexpr int kLength = 40000;
    // Zeros that change no value, so the calculation still runs.
    const QString amplifier = QStringLiteral("100.").leftJustified(kLength, QLatin1Char('0'));
    // leftJustified fills up on the right: "96.5" and 39996 zeros make 40000 characters, well over
    // 32767, and still the number 96.5.
    const QString nearSpl = QStringLiteral("96.5").leftJustified(kLength, QLatin1Char('0'));
    writeFile(path("long.json"), QStringLiteral(R"({"speakers": 2, "channels": {
        "LF": {"amp": "%1", "sen": "90", "dis": "10"},
        "RF": {"amp": "100", "sen": "90", "dis": "10"}},
        "advanced": {"channels": {"LF": {"near": 20, "nearSpl": "%2", "spotSpl": "85"}}}})")
                                     .arg(amplifier, nearSpl)
                                     .toUtf8());
    dialogs.openNames.push_back(path("long.json"));
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(expectWhole(field(Family::amp, Channel::LF).text(), amplifier));
    ASSERT_NO_FATAL_FAILURE(expectWhole(txtN(0)->text(), nearSpl));
    ASSERT_EQ(List1()->count(), kResultLineCount) << "the long text is a number the engine reads";
    const QStringList opened = controlState();

    dialogs.saveNames.push_back(path("saved.json"));
    // With Shift the save asks for a name although the opened file has one, so the second file is
    // written from the controls, not left from the text above.
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(restart());
    dialogs.openNames.push_back(path("saved.json"));
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(expectWhole(field(Family::amp, Channel::LF).text(), amplifier));
    ASSERT_NO_FATAL_FAILURE(expectWhole(txtN(0)->text(), nearSpl));
    EXPECT_TRUE(controlState() == opened)
        << "the windows show what they showed after the first open";
}

// A setup the program could not open again is not saved: the entries stay
// in the window for the user to shorten.
TEST_F(SetupFiles, ASetupLargerThanOneThatOpensIsNotSaved) {
    // One such entry fits into 1 MiB (1048576 bytes), two do not: 2 x 600000 = 1200000 characters.
    // So the limit is met by the whole setup, not by a single field.
    const QString pasted(600000, QLatin1Char('9'));
    QGuiApplication::clipboard()->setText(pasted);
    for (const Channel channel : {Channel::LF, Channel::RF}) {
        QLineEdit& amplifier = field(Family::amp, channel);
        QTest::mouseClick(&amplifier, Qt::LeftButton);
        QTest::keyClick(&amplifier, Qt::Key_V, Qt::ControlModifier);
        // Equal sizes show two things: the field cut nothing off, and the paste replaced what
        // stood there. If the field shortened the text, the setup would be small enough to save
        // and the test would check nothing.
        ASSERT_EQ(amplifier.text().size(), pasted.size()) << "a field takes what a setup may hold";
    }
    dialogs.saveNames.push_back(path("large.json"));
    expectBox(QStringLiteral("Saving the setup failed:\r\nit would be larger than a setup can be "
                             "(more than 1 MiB); shorten the longest entries."),
              QStringLiteral("zelmora"), MessageBoxButtons::Ok, MessageBoxAnswer::Ok,
              MessageBoxIcon::Warning);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(QFile::exists(path("large.json")));
    // A save that was refused must not put its name among the recent files either.
    EXPECT_TRUE(RecentSetups().files().isEmpty());
}

TEST_F(SetupFiles, ASetupDroppedOnTheWindowOpensAndOtherDropsAreRefused) {
    // Plays both halves of a drag as the desktop would: the drop follows only if the window
    // accepted the enter event. The result tells whether it did.
    const auto drag = [this](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // A point over the results list, in the window's coordinates, since the events are sent to
        // the window.
        const QPoint at = List1()->mapTo(window.get(), QPoint(5, 5));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        if (enter.isAccepted()) {
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &drop);
        }
        return enter.isAccepted();
    };
    writeFile(path("notes.txt"), "{}");
    // Refused at the enter event, so no drop is sent and the list below stays empty.
    EXPECT_FALSE(drag(path("notes.txt"))) << "only setup files";
    EXPECT_EQ(List1()->count(), 0);

    EXPECT_TRUE(drag(examplePath("five-speakers-feet.json")));
    EXPECT_EQ(Combo2()->currentText(), QStringLiteral("5"));
    EXPECT_EQ(field(Family::dis, Channel::RS).text(), QStringLiteral("7.5"));
    EXPECT_EQ(List1()->count(), kResultLineCount);
}

// What stands at the path a refused setup is opened from.
enum class Source {
    File,      // a file holding `contents`
    Folder,    // a folder
    Pipe,      // a pipe nobody writes to
    Device,    // /dev/zero, which never ends
    LargeFile, // a file one byte larger than a setup may be
};

// Rows for a folder, pipe, device or large file have null contents; the test reads `contents` only
// for Source::File.
struct BadSetup {
    const char* name;
    const char* contents;
    const char* reason; // after "could not be opened:" and a line break
    // The default lets the rows that are plain text leave the source out.
    Source source = Source::File;
};

// Lets GoogleTest show the row by its name instead of its bytes.
void PrintTo(const BadSetup& row, std::ostream* out) {
    *out << row.name;
}

const char* const kNotAFile =
    "it is not a file but a device, a pipe or a socket; choose a setup file.";

const BadSetup kBadSetups[] = {
    {"NotJson", "speakers = 5", "not a Zelmora setup: the file is not JSON text."},
    {"AnImage", "\x89PNG\r\n\x1a\n", "not a Zelmora setup: the file is not JSON text."},
    {"MissingComma", "{\n  \"speakers\": 2\n  \"unit\": \"feet\"\n}\n",
     "line 2, column 16: a comma or } is missing."},
    {"CutShort", "{\n  \"speakers\": 2,\n  \"unit\": \"fe",
     "the setup ends too early, in line 3: the file may have been cut short."},
    {"TextWhereANumberGoes", R"({"speakers": "five"})",
     "speakers must be a whole number from 1 to 7, not \"five\"."},
    {"ValueOfTheWrongType", R"({"speakers": 3, "channels": {"CF": {"amp": true}}})",
     "channels.CF.amp must be a text or a number, not true."},
    {"NewerVersion", R"({"format": "zelmora-setup", "version": 4, "speakers": 3})",
     "the setup was written by a newer Zelmora (setup version 4); this Zelmora reads version 3. "
     "Update Zelmora to open it."},
    {"OtherFormat", R"({"format": "spreadsheet", "version": 1})",
     "the file is not a Zelmora setup: its format is \"spreadsheet\", not \"zelmora-setup\"."},
    {"ValueOnAChannelNotInUse", R"({"speakers": 2, "channels": {"RR": {"amp": "100"}}})",
     "channels.RR.amp is \"100\", but RR is not in use with 2 speakers (its fields hold 0)."},
    {"NearFieldIndexBeyondTheList",
     R"({"speakers": 2, "advanced": {"channels": {"LF": {"near": 28}}}})",
     "advanced.channels.LF.near must be a list index from 0 to 27, not 28."},
    {"AFolder", nullptr, "file to open is a directory.", Source::Folder},
    {"APipeNobodyWritesTo", nullptr, kNotAFile, Source::Pipe},
    {"ADeviceWithoutEnd", nullptr, kNotAFile, Source::Device},
    {"AFileOneByteLargerThanASetup", nullptr,
     "it is larger than a setup can be (more than 1 MiB); choose a setup file.", Source::LargeFile},
};

// Opens the pipe for writing, and so ends the reader's wait, if the test
// has not finished by then: a window that waits on the pipe fails the test
// instead of hanging it.
class PipeWaitEnder {
public:
    // The thread starts in the constructor and works on this very object, which is why copying is
    // ruled out below.
    explicit PipeWaitEnder(QString pipe) : pipe_(std::move(pipe)), thread_([this] { run(); }) {}
    // Ends the wait early when the test is done: it sets the flag, wakes the thread and joins it.
    // A std::thread destroyed without the join would end the whole program.
    ~PipeWaitEnder() {
        {
            // The lock has a block of its own so that it is free again before join; the thread
            // needs the mutex to come out of its wait, and would otherwise hold up the join for
            // good.
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    PipeWaitEnder(const PipeWaitEnder&) = delete;
    PipeWaitEnder& operator=(const PipeWaitEnder&) = delete;

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The wait tests done_ itself, so a notification sent before the thread got here is not
        // lost and a chance wake-up does not end it. It returns false only when 20 seconds pass
        // with done_ still unset.
        if (!wake_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
            // Opening for writing lets a reader stuck in its own open go on, and the close right
            // after gives it the end of the file.
            const int writer = ::open(QFile::encodeName(pipe_).constData(), O_WRONLY);
            if (writer >= 0) {
                ::close(writer);
            }
        }
    }

    QString pipe_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last because members are built in the order of declaration: run uses the pipe's
    // name, the mutex, the condition and the flag, which must exist before the thread starts.
    std::thread thread_;
};

class BadSetupFile : public DocumentTest, public ::testing::WithParamInterface<BadSetup> {};

TEST_P(BadSetupFile, SaysWhyInOneMessageAndChangesNothing) {
    const BadSetup& row = GetParam();
    // Entries and results are put in place first, so that a refused file which cleared or changed
    // something would be noticed.
    enterTwoSpeakerSystem();
    enter(*txtloss(), QStringLiteral("4"));
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    ASSERT_EQ(List1()->count(), kResultLineCount);
    const QStringList before = controlState();

    QString file = path(QStringLiteral("bad.json"));
    // Filled only for the pipe, so the other rows start no thread. It lives to the end of the test
    // and so covers the whole attempt to open.
    std::optional<PipeWaitEnder> waitEnder;
    switch (row.source) {
    case Source::File:
        writeFile(file, row.contents);
        break;
    case Source::Folder:
        ASSERT_TRUE(QDir().mkdir(file));
        break;
    case Source::Pipe:
        ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        // Set up before the keys are pressed: a window that waits on the pipe would block this
        // thread, and nothing after that could start the rescue.
        waitEnder.emplace(file);
        break;
    case Source::Device:
        // The name itself is replaced, since both the expected message and the dialog's answer use
        // it below.
        file = QStringLiteral("/dev/zero");
        break;
    case Source::LargeFile:
        // 1048577 blanks, one byte over 1 MiB. They are not JSON either, so the expected reason
        // also shows that the size is judged before the text.
        writeFile(file, QByteArray((1 << 20) + 1, ' '));
        break;
    }
    // Both values go in with one call of arg, so a "%1" inside the file's name or the reason would
    // not be filled in again.
    expectBox(QStringLiteral("The setup \"%1\" could not be opened:\r\n%2")
                  .arg(file, QString::fromUtf8(row.reason)),
              QStringLiteral("zelmora"), MessageBoxButtons::Ok, MessageBoxAnswer::Ok,
              MessageBoxIcon::Warning);
    dialogs.openNames.push_back(file);
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // The box belongs to the main window, from which the file was opened.
    EXPECT_EQ(boxes.shown.back().owner, window.get());
    EXPECT_EQ(controlState(), before);
    EXPECT_TRUE(RecentSetups().files().isEmpty()) << "a file that did not open is not recent";
}

INSTANTIATE_TEST_SUITE_P(Refused, BadSetupFile, ::testing::ValuesIn(kBadSetups),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SetupFiles, AMissingFileIsNamedWithTheReason) {
    const QString file = path("gone.json");
    expectBox(QStringLiteral("The setup \"%1\" could not be opened:\r\nNo such file or directory.")
                  .arg(file),
              QStringLiteral("zelmora"), MessageBoxButtons::Ok, MessageBoxAnswer::Ok,
              MessageBoxIcon::Warning);
    // Called without the dialog, so the result can be checked too: false when the file did not
    // open.
    EXPECT_FALSE(window->openSetupFile(file));
}

TEST_F(SetupFiles, ASaveIntoAFolderWithoutWritePermissionLeavesTheOldFileAndSaysSo) {
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString file = locked + QStringLiteral("/setup.json");
    writeFile(file, "old contents");
    // Without write permission on the folder no file can be made, renamed or removed in it,
    // whatever the old file's own permissions are.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    // The user that WithoutRoot changes to must be able to pass through the test's folder;
    // otherwise the save would be refused on the way and not at `locked`.
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    enterTwoSpeakerSystem();

    dialogs.saveNames.push_back(file);
    expectBox(QStringLiteral("Saving the setup failed:\r\ncannot write '%1': Permission denied.")
                  .arg(file),
              QStringLiteral("zelmora"), MessageBoxButtons::Ok, MessageBoxAnswer::Ok,
              MessageBoxIcon::Warning);
    {
        // The block gives root's rights back before the permissions are restored and the file is
        // read.
        const WithoutRoot asAUser;
        press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Restored so that the folder can be emptied and removed afterwards.
    chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_EQ(dialogs.saves, 1);
    EXPECT_EQ(contentsOf(file), QByteArray("old contents"));
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{"setup.json"})
        << "no temporary left behind";
    // The setup that was not saved has no file: the next Save asks again.
    press(Qt::Key_S, Qt::ControlModifier);
    // A second dialog shows that the refused name was not taken over as the setup's file.
    EXPECT_EQ(dialogs.saves, 2);
}

TEST_F(SetupFiles, TheLastTenFilesAreRecentNewestFirstAndReopenFromTheMenu) {
    enterTwoSpeakerSystem();
    for (int i = 0; i < 12; ++i) {
        dialogs.saveNames.push_back(path(QStringLiteral("setup-%1.json").arg(i)));
        press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QStringList newestFirst;
    // Twelve saves, of which the list keeps ten: 11 down to 2, while 0 and 1 have dropped out.
    for (int i = 11; i >= 2; --i) {
        newestFirst << path(QStringLiteral("setup-%1.json").arg(i));
    }
    EXPECT_EQ(RecentSetups().files(), newestFirst);

    // Saved again, an older file moves to the top once.
    dialogs.saveNames.push_back(path("setup-5.json"));
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(RecentSetups().files().front(), path("setup-5.json"));
    // The file must move, not be entered a second time.
    EXPECT_EQ(RecentSetups().files().count(path("setup-5.json")), 1);

    // File, Open Recent, the third: setup-10 holds five speakers.
    writeFile(path("setup-10.json"), contentsOf(examplePath("five-speakers-feet.json")));
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    auto* recent = window->findChild<QMenu*>(QStringLiteral("menuOpenRecent"));
    ASSERT_TRUE(recent != nullptr && recent->isVisible());
    // After setup-5 moved up, the list runs 5, 11, 10, so the key 3 picks setup-10.
    QTest::keyClick(recent, Qt::Key_3);
    EXPECT_EQ(Combo2()->currentText(), QStringLiteral("5"));
    // Opening from the menu counts as use too and brings the file to the top.
    EXPECT_EQ(RecentSetups().files().front(), path("setup-10.json"));

    press(Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    // C clears the list; the menu is the same object as before, so the pointer found above still
    // serves.
    QTest::keyClick(recent, Qt::Key_C);
    EXPECT_TRUE(RecentSetups().files().isEmpty());
}

struct WayOut {
    const char* name;
    // Takes the test as an argument because the table is built before any test object exists.
    std::function<void(DocumentTest&)> leave;
};

void PrintTo(const WayOut& row, std::ostream* out) {
    *out << row.name;
}

const WayOut kWaysOut[] = {
    {"ExitButton", [](DocumentTest& t) { QTest::mouseClick(t.cmdExit(), Qt::LeftButton); }},
    {"ExitAccessKey",
     [](DocumentTest& t) {
         // The click comes later than the key, so the row waits up to 2 seconds for the exit to be
         // counted. Without the wait the checks after `leave` could run too soon.
         t.press(Qt::Key_E, Qt::AltModifier);
         // The access key clicks after the short animation of a visible press.
         EXPECT_TRUE(QTest::qWaitFor([&t] { return t.programExit.calls > 0; }, 2000));
     }},
    {"ExitShortcut", [](DocumentTest& t) { t.press(Qt::Key_Q, Qt::ControlModifier); }},
    {"CloseControl", [](DocumentTest& t) { t.window->close(); }},
};

class LastSession : public DocumentTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(LastSession, IsKeptOnTheWayOutAndComesBackOnlyWhenAskedFor) {
    enterTwoSpeakerSystem();
    choose(*Combo1(), QStringLiteral("meters"));
    // The advanced window follows the unit when it opens, as it does on reopening.
    ASSERT_NO_FATAL_FAILURE(openAdvanced());
    QTest::mouseClick(cmdCancel(), Qt::LeftButton);
    // The desktop activates the main window again; the offscreen platform does not.
    QApplication::setActiveWindow(window.get());
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    const QStringList left = controlState();
    // Asserted before leaving, so the file found afterwards was written by this way out and by
    // nothing earlier.
    ASSERT_FALSE(QFile::exists(RecentSetups::lastSessionPath()));

    GetParam().leave(*this);
    // Exactly one: a way out that also closes the window must not end the program twice.
    EXPECT_EQ(programExit.calls, 1);
    EXPECT_GE(help.closes, 1) << "every way out closes help as \"&Exit\" does";
    ASSERT_TRUE(QFile::exists(RecentSetups::lastSessionPath()));

    ASSERT_NO_FATAL_FAILURE(restart());
    // Checked before the session is reopened: a session restored by itself at the start would show
    // here as the old entries, meters or results.
    EXPECT_EQ(field(Family::amp, Channel::LF).text(), QStringLiteral("0"))
        << "the program starts as it always does";
    EXPECT_EQ(Combo1()->currentText(), QStringLiteral("feet"));
    EXPECT_EQ(List1()->count(), 0);

    action("actionReopenLastSession")->trigger();
    EXPECT_EQ(controlState(), left);
    // The session's file is the program's own: Save asks for a name.
    press(Qt::Key_S, Qt::ControlModifier);
    // Had the session's file become the setup's own file, this save would write to it without
    // asking.
    EXPECT_EQ(dialogs.saves, 1);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, LastSession, ::testing::ValuesIn(kWaysOut),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SetupFiles, TheCloseControlRefusedWhileTheAdvancedWindowIsUpKeepsNoSession) {
    ASSERT_NO_FATAL_FAILURE(openAdvanced());
    // The close is refused while the advanced window is up. The session may be written only on a
    // real way out, so the file must still be missing.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(RecentSetups::lastSessionPath()));
}

} // namespace
} // namespace zelmora::testing
