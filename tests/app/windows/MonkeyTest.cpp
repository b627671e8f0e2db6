// Seeded random keys, clicks, wheel turns and typed texts over the real
// windows. Whatever a user throws at them, the program must not crash and
// must keep the promises a user relies on between any two events: the
// fields of channels not in use hold "0" and cannot be edited, and the
// result list is either empty or holds all 43 lines.
//
// ZELMORA_MONKEY_SEED and ZELMORA_MONKEY_EVENTS replay or lengthen a run.
#include "tests/app/fixtures/GuiFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

namespace zelmora::testing {
namespace {

// Answers every box at random, as an impatient user would.
class RandomBoxes final : public MessageBoxService {
public:
    explicit RandomBoxes(std::mt19937& random) : random_(random) {}
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        ++shown;
        if (request.buttons == MessageBoxButtons::YesNo) {
            return random_() % 2 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
        }
        return MessageBoxAnswer::Ok;
    }
    int shown = 0;

private:
    std::mt19937& random_;
};

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtoul(text, nullptr, 10) : fallback;
}

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startSession()); }

    // "&Exit" and the close control end a session; the run goes on in a new
    // one, as a user who starts the program again.
    void startSession() {
        window.reset();
        programWindows = std::make_unique<ProgramWindows>(programExit);
        window = std::make_unique<frmdB>(
            WindowServices{.layer = layer, .programWindows = *programWindows, .help = help});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        endsSeen = programExit.calls;
        ++sessions;
        if (auto* calc = window->findChild<QPushButton*>(QStringLiteral("cmdCalc"))) {
            QObject::connect(calc, &QPushButton::clicked, [this] { ++calculations; });
        }
        ASSERT_NO_FATAL_FAILURE(typeWorkingSystem());
    }

    // Two 100 W, 90 dB speakers at 10 ft: a system that calculates, so the
    // run also reaches the result list and what follows it.
    void typeWorkingSystem() {
        for (const Channel channel : {Channel::LF, Channel::RF}) {
            for (const auto& [family, text] :
                 {std::pair{Family::amp, "100"}, {Family::sen, "90"}, {Family::dis, "10"}}) {
                auto* entry = window->findChild<QLineEdit*>(fieldName(family, channel));
                ASSERT_NE(entry, nullptr);
                if (!entry->isEnabled()) {
                    return;
                }
                entry->setFocus(Qt::TabFocusReason);
                entry->selectAll();
                QTest::keyClicks(entry, QString::fromLatin1(text));
            }
        }
    }

    // Visible, enabled widgets of the window that takes input now.
    QList<QWidget*> targets() const {
        QWidget* top = window->hasAdvanced() && window->advanced().isVisible()
                           ? static_cast<QWidget*>(&window->advanced())
                           : window.get();
        QList<QWidget*> widgets;
        for (QWidget* child : top->findChildren<QWidget*>()) {
            if (child->isVisible() && child->isEnabled() && child->width() > 0) {
                widgets << child;
            }
        }
        widgets << top;
        return widgets;
    }

    QPoint somewhereIn(const QWidget& widget) {
        return {static_cast<int>(random() % std::max(1, widget.width())),
                static_cast<int>(random() % std::max(1, widget.height()))};
    }

    QString randomText() {
        static const QString alphabet = QStringLiteral("0123456789.,-+eE x\t");
        QString text;
        const int length = static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) {
            text += alphabet[static_cast<int>(random() % alphabet.size())];
        }
        return text;
    }

    void step() {
        if (QWidget* popup = QApplication::activePopupWidget(); popup && random() % 2) {
            QTest::keyClick(popup, random() % 2 ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        if (random() % 200 == 0) {
            // The user starts the program again, types a working system and
            // calculates.
            startSession();
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCalc")),
                              Qt::LeftButton);
            return;
        }
        const QList<QWidget*> widgets = targets();
        QWidget* target = widgets[static_cast<qsizetype>(random() % widgets.size())];
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        static const Qt::Key keys[] = {
            Qt::Key_0,      Qt::Key_1,       Qt::Key_5,      Qt::Key_9,      Qt::Key_Period,
            Qt::Key_Comma,  Qt::Key_E,       Qt::Key_Minus,  Qt::Key_Space,  Qt::Key_Backspace,
            Qt::Key_Delete, Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Home,   Qt::Key_End,
            Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_PageDown};
        switch (random() % 8) {
        case 0:
        case 1:
            QTest::mouseClick(target, Qt::LeftButton, {}, somewhereIn(*target));
            break;
        case 2:
            QTest::mouseDClick(target, Qt::LeftButton, {}, somewhereIn(*target));
            break;
        case 3:
        case 4:
            QTest::keyClick(focused, keys[random() % std::size(keys)]);
            break;
        case 5:
            QTest::keyClicks(focused, randomText());
            break;
        case 6: {
            // Access keys, "&Calculate Peak SPL" most of all; "&Exit" seldom,
            // as it ends the session.
            static const char letters[] = "ccccaahedpn";
            const char letter =
                random() % 40 == 0 ? 'x' : letters[random() % (std::size(letters) - 1)];
            QTest::keyClick(focused, letter, Qt::AltModifier);
            break;
        }
        default: {
            const QPoint at = somewhereIn(*target);
            QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, random() % 2 ? 120 : -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            break;
        }
        }
    }

    void checkInvariants(unsigned long event) {
        const auto* count = window->findChild<QComboBox*>(QStringLiteral("Combo2"));
        ASSERT_NE(count, nullptr);
        const int speakers = count->currentText().toInt();
        for (const Family family : kFamilies) {
            for (const Channel channel : kReportOrder) {
                if (isActive(channel, speakers)) {
                    continue;
                }
                const auto* entry = window->findChild<QLineEdit*>(fieldName(family, channel));
                ASSERT_NE(entry, nullptr) << fieldName(family, channel).toStdString();
                ASSERT_EQ(entry->text(), QStringLiteral("0"))
                    << fieldName(family, channel).toStdString() << " after event " << event
                    << " with " << speakers << " speakers";
                ASSERT_FALSE(entry->isEnabled()) << fieldName(family, channel).toStdString();
            }
        }
        const auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->count() == 0 || list->count() == kResultLineCount)
            << list->count() << " result lines after event " << event;
        resultsSeen += list->count() == kResultLineCount ? 1 : 0;
    }

    unsigned long seed = fromEnvironment("ZELMORA_MONKEY_SEED", 20261216);
    std::mt19937 random{static_cast<std::mt19937::result_type>(seed)};
    RandomBoxes boxes{random};
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer{boxes, 96.0};
    std::unique_ptr<ProgramWindows> programWindows;
    std::unique_ptr<frmdB> window;
    int endsSeen = 0;
    int sessions = 0;
    int resultsSeen = 0;
    int calculations = 0;
};

TEST_F(MonkeyTest, RandomInputKeepsEntriesAndResultsConsistent) {
    const unsigned long events = fromEnvironment("ZELMORA_MONKEY_EVENTS", 3000);
    for (unsigned long event = 0; event < events; ++event) {
        step();
        ASSERT_NO_FATAL_FAILURE(checkInvariants(event)) << "seed " << seed;
        if (programExit.calls != endsSeen) {
            ASSERT_FALSE(window->isVisible()) << "the program ended with its window up";
            ASSERT_NO_FATAL_FAILURE(startSession());
        }
    }
    // The run must have reached the interesting places, or it proves little.
    EXPECT_GT(boxes.shown, 0) << "no message box was ever raised";
    EXPECT_GT(resultsSeen, 0) << "no calculation ever succeeded";
    std::printf("%lu events in %d sessions, %d message boxes, results shown after %d events, %d "
                "calculations\n",
                events, sessions, boxes.shown, resultsSeen, calculations);
}

} // namespace
} // namespace zelmora::testing
