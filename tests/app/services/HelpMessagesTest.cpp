// Every fixed message the main and advanced windows show in a box is told in
// the help file's page of messages: the texts are taken from the real windows
// (and from the engine for the one box the windows cannot be driven to), not
// copied into the test, so a reworded message without its help fails here.
#include "app/services/HelpConnection.h"
#include "engine/Vuvivoru.h"
#include "help/access/HelpAccess.h"
#include "help/platform/DesktopHelpPlatform.h"
#include "help/viewer/chm/ChmArchive.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <limits>

namespace zelmora::testing {
namespace {

// Answers every box as a user who wants out would (OK, or No), and keeps
// what each box said.
class AnsweringBoxes final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        return request.buttons == MessageBoxButtons::YesNo ? MessageBoxAnswer::No
                                                           : MessageBoxAnswer::Ok;
    }
    std::vector<MessageBoxRequest> shown;
};

// Text as a reader sees it: tags gone, line breaks and runs of blanks one blank.
QString readable(const QString& text) {
    return text.simplified();
}

// The plain text of messages.htm in the help file beside the program.
QString messagesPage() {
    const auto archive =
        help::ChmArchive::open(QString::fromStdString(HelpConnection::programHelpFile()));
    if (!archive) {
        return {};
    }
    const auto page = archive->read(QStringLiteral("/messages.htm"));
    if (!page) {
        return {};
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(*page));
    return readable(document.toPlainText());
}

class WindowMessagesInHelp : public ::testing::Test {
public:
    void SetUp() override {
        page = messagesPage();
        ASSERT_FALSE(page.isEmpty()) << HelpConnection::programHelpFile();
        window = std::make_unique<frmdB>(
            WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void openAdvancedWithFrames() {
        QTest::mouseClick(controlOf<QPushButton>(*window, "cmdAdvanced"), Qt::LeftButton);
        frmadvanced& advanced = window->advanced();
        ASSERT_TRUE(advanced.isVisible());
        QApplication::setActiveWindow(&advanced);
        QTest::mouseClick(controlOf<QCheckBox>(advanced, "chkAdvanced"), Qt::LeftButton);
    }

    void pressApply() {
        QTest::mouseClick(controlOf<QPushButton>(window->advanced(), "CmdOkay"), Qt::LeftButton);
    }

    // The text and title of every box shown so far, each told in the page.
    void expectEveryBoxInThePage() {
        ASSERT_FALSE(boxes.shown.empty()) << "the gesture showed no box";
        for (const MessageBoxRequest& box : boxes.shown) {
            EXPECT_TRUE(page.contains(readable(QString::fromStdString(box.text)))) << box.text;
            if (box.title != "zelmora") {
                EXPECT_TRUE(page.contains(readable(QString::fromStdString(box.title))))
                    << box.title;
            }
        }
    }

    AnsweringBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer{boxes, 96.0};
    ProgramWindows programWindows{programExit};
    std::unique_ptr<frmdB> window;
    QString page;
};

TEST_F(WindowMessagesInHelp, RefusedCalculation) {
    // At start-up every rating is 0: the calculation refuses.
    QTest::mouseClick(controlOf<QPushButton>(*window, "cmdCalc"), Qt::LeftButton);
    expectEveryBoxInThePage();
}

TEST_F(WindowMessagesInHelp, ApplyWithoutReadings) {
    openAdvancedWithFrames();
    pressApply();
    expectEveryBoxInThePage();
}

TEST_F(WindowMessagesInHelp, ApplyWithAReadingThatGainsLevel) {
    openAdvancedWithFrames();
    frmadvanced& advanced = window->advanced();
    // The near-field reading at 1' 0" is below the seat's once carried back to
    // 1 meter: the faulty-data warning, answered No.
    for (int row = 0; row < 2; ++row) {
        GuiTest::enter(*indexed<EntryField>(advanced, "txtN", row), QStringLiteral("90"));
        GuiTest::enter(*indexed<EntryField>(advanced, "txtL", row), QStringLiteral("85"));
    }
    pressApply();
    expectEveryBoxInThePage();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].buttons, MessageBoxButtons::YesNo);
}

// The windows cannot be driven to a headroom that is no number, so the text
// of that box is taken from the rounding it comes from.
TEST_F(WindowMessagesInHelp, RoundDownOfANumberThatIsNone) {
    QString description;
    Vuvivoru::RoundDown(std::numeric_limits<double>::infinity(), [&](std::string_view text) {
        description = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    });
    ASSERT_FALSE(description.isEmpty());
    EXPECT_TRUE(page.contains(readable(description))) << description.toStdString();
    EXPECT_TRUE(page.contains(QString::fromLatin1(Vuvivoru::kRoundDownTitle)));
}

class RecordingHelpBoxes final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        shown.push_back(QString::fromStdString(request.text));
        return MessageBoxAnswer::Ok;
    }
    std::vector<QString> shown;
};

// The help's own box when the viewer's library is nowhere, from the main
// window's Help: its sentence around the reason, and the reason without the
// folders it names.
TEST(HelpMessagesInHelp, HelpWithoutTheViewerLibrary) {
    const QString page = messagesPage();
    ASSERT_FALSE(page.isEmpty()) << HelpConnection::programHelpFile();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString nowhere = folder.filePath(QStringLiteral("no-viewer"));
    RecordingHelpBoxes helpBoxes;
    help::DesktopHelpPlatform platform{
        helpBoxes, folder.filePath(QStringLiteral("registry.reg")), {nowhere}};
    help::HelpAccess access{platform.services()};
    HelpConnection help{access};
    AnsweringBoxes boxes;
    RecordingExit programExit;
    WindowingLayer layer{boxes, 96.0};
    ProgramWindows programWindows{programExit};
    frmdB window(WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
    window.show();

    QTest::mouseClick(controlOf<QPushButton>(window, "cmdHelp"), Qt::LeftButton);
    ASSERT_EQ(helpBoxes.shown.size(), 1u);
    const QString box = readable(helpBoxes.shown[0]);
    const qsizetype reason = box.indexOf(QStringLiteral(": ")) + 2;
    const qsizetype folders = box.indexOf(nowhere);
    const qsizetype reasonEnd = box.lastIndexOf(QStringLiteral(". "));
    ASSERT_TRUE(reason > 1 && folders > reason && reasonEnd > folders) << box.toStdString();
    EXPECT_TRUE(page.contains(box.left(reason).trimmed())) << box.toStdString();
    EXPECT_TRUE(page.contains(box.mid(reason, folders - reason).trimmed())) << box.toStdString();
    EXPECT_TRUE(page.contains(box.mid(reasonEnd + 2))) << box.toStdString();
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
} // namespace zelmora::testing
