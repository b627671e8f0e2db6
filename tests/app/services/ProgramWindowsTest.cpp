// The program's windows on their own: shut-down closes each window once and
// ends the program once, however often the windows' close handling re-enters
// it.
#include "tests/app/fixtures/GuiFixture.h"

#include <QCloseEvent>

namespace zelmora::testing {
namespace {

// A window whose close handling ends the program, as the main window's does.
class EndingWindow : public QWidget {
public:
    EndingWindow(ProgramWindows& windows, std::vector<std::string>& log, std::string name)
        : windows_(windows), log_(log), name_(std::move(name)) {
        windows_.registerWindow(*this);
    }
    ~EndingWindow() override { windows_.unregisterWindow(*this); }

protected:
    void closeEvent(QCloseEvent* event) override {
        log_.push_back("close " + name_);
        windows_.EndProgram();
        log_.push_back("closed " + name_);
        event->accept();
    }

private:
    ProgramWindows& windows_;
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(ProgramWindows, EndProgramClosesEveryWindowOnceAndEndsOnceWhenReentered) {
    RecordingExit programExit;
    ProgramWindows windows(programExit);
    std::vector<std::string> log;
    EndingWindow first(windows, log, "first");
    EndingWindow second(windows, log, "second");
    EndingWindow third(windows, log, "third");
    first.show();
    third.show();

    windows.EndProgram();

    // Each handler's call closes the windows still open; the innermost one ends
    // the program and no outer call closes anything a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"close first", "close second", "close third",
                                             "closed third", "closed second", "closed first"}));
    EXPECT_EQ(programExit.calls, 1);
    EXPECT_TRUE(windows.hasEnded());
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(third.isVisible());
    windows.EndProgram();
    EXPECT_EQ(programExit.calls, 1);
}

} // namespace
} // namespace zelmora::testing
