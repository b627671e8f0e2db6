// The windows at a larger desktop text size: twips and fonts grow by one
// factor, every caption still shows whole, the standard size keeps the layout
// as it was, and the link line still finds its address under the pointer.
#include "tests/app/fixtures/GuiFixture.h"

#include "app/services/ProgramVersion.h"
#include "app/windows/main/HyperlinkLine.h"
#include "hyperlink/DesktopTextScale.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextCursor>

namespace zelmora::testing {
namespace {

// The desktop's font for the length of a test.
class DesktopFont {
public:
    explicit DesktopFont(const QFont& font) : saved_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~DesktopFont() { QGuiApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

QFont pointFont(double points) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

QFont pixelFont(int pixels) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

struct DesktopCase {
    const char* name;
    QFont font;
    double scale;
};
void PrintTo(const DesktopCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopTextSize : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopTextSize, GivesTheScaleOfTheWholeLayout) {
    EXPECT_DOUBLE_EQ(hyperlink::textScaleOf(GetParam().font, 96.0), GetParam().scale);

    // The layer takes the running desktop's factor unless it is given one.
    const DesktopFont desktop(GetParam().font);
    ScriptedMessageBoxes boxes;
    WindowingLayer layer(boxes, 96.0);
    EXPECT_DOUBLE_EQ(layer.textScale(), GetParam().scale);
    // Ten inches.
    EXPECT_EQ(layer.toPixels(14400), qRound(960 * GetParam().scale));
    EXPECT_EQ(layer.toTwips(layer.toPixels(14400)), 14400);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTextSize,
                         ::testing::Values(DesktopCase{"QtFallbackNinePoints", pointFont(9), 1.0},
                                           DesktopCase{"StandardTenPoints", pointFont(10), 1.0},
                                           DesktopCase{"SmallerNeverShrinks", pointFont(7), 1.0},
                                           DesktopCase{"TwelvePoints", pointFont(12), 1.2},
                                           DesktopCase{"FifteenPoints", pointFont(15), 1.5},
                                           DesktopCase{"TwentyPoints", pointFont(20), 2.0},
                                           DesktopCase{"TwentyPixelsAt96Dpi", pixelFont(20), 1.5}),
                         [](const auto& row) { return std::string(row.param.name); });

struct ScaleCase {
    const char* name;
    double scale;
    QSize mainWindow;     // 11070 x 7605 twips at 96 dpi times the scale
    QSize advancedWindow; // 6390 x 4935 twips
    QRect calculate;      // cmdCalc: 240, 1680; 2895 x 375 in its frame
    // 7.5 and 8 points times the scale, taken down to whole pixels at 96 dpi
    // (0.75 points a pixel); the standard size keeps its own.
    double controlPoints;
    double resultPoints;
};
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.scale;
}

// Both windows built on a layer with a given text scale.
class TextScale : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override {
        window = std::make_unique<frmdB>(
            WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
        window->show();
        // The longer unit word in every unit label.
        controlOf<QComboBox>(*window, "Combo1")->setCurrentIndex(1);
        ASSERT_EQ(controlOf<QComboBox>(*window, "Combo1")->currentText(), "meters");
    }
    void TearDown() override { window.reset(); }

    ScriptedMessageBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer{boxes, 96.0, GetParam().scale};
    ProgramWindows programWindows{programExit};
    std::unique_ptr<frmdB> window;
};

TEST_P(TextScale, WindowsControlsAndFontsGrowByTheOneFactor) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(clientSize(*window), c.mainWindow);
    EXPECT_EQ(window->advanced().size(), c.advancedWindow);
    EXPECT_EQ(controlOf<QPushButton>(*window, "cmdCalc")->geometry(), c.calculate);
    EXPECT_DOUBLE_EQ(layer.controlFont().pointSizeF(), c.controlPoints);
    EXPECT_DOUBLE_EQ(layer.resultFont().pointSizeF(), c.resultPoints);
    EXPECT_DOUBLE_EQ(controlOf<QComboBox>(*window, "Combo2")->font().pointSizeF(), c.controlPoints);
    EXPECT_DOUBLE_EQ(controlOf<QLineEdit>(window->advanced(), "txtN(0)")->font().pointSizeF(),
                     c.controlPoints);
    EXPECT_DOUBLE_EQ(controlOf<QListWidget>(*window, "List1")->font().pointSizeF(), c.resultPoints);
    const QFont caption = controlOf<QGroupBox>(window->advanced(), "Frame5")->font();
    EXPECT_DOUBLE_EQ(caption.pointSizeF(), c.controlPoints);
    EXPECT_TRUE(caption.bold());
}

// Everything a control shows must fit the room the layout gives it.
void expectEverythingFits(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(
                room, Qt::TextWordWrap | int(label->alignment()), label->text());
            EXPECT_LE(needed.height(), room.height());
            EXPECT_LE(needed.width(), room.width());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width());
            EXPECT_LE(metrics.height(), room.height());
        }
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(QString(button->text()).remove('&')), room.width());
        EXPECT_LE(metrics.height(), room.height());
    }
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), room.width());
    }
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 8,
                  frame->width());
    }
    for (QComboBox* selector : window.findChildren<QComboBox*>()) {
        SCOPED_TRACE(selector->objectName().toStdString());
        QStyleOptionComboBox option;
        option.initFrom(selector);
        option.editable = false;
        option.frame = true;
        const QRect room = selector->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, selector);
        const QFontMetrics metrics(selector->font());
        for (int i = 0; i < selector->count(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(selector->itemText(i)), room.width())
                << selector->itemText(i).toStdString();
        }
        EXPECT_LE(metrics.height(), room.height());
    }
    for (QLineEdit* entry : window.findChildren<QLineEdit*>()) {
        SCOPED_TRACE(entry->objectName().toStdString());
        EXPECT_LE(QFontMetrics(entry->font()).height(), entry->contentsRect().height());
    }
}

// Each line of a fixed text box ends inside its viewport.
void expectLinesFit(QPlainTextEdit& box) {
    SCOPED_TRACE(box.objectName().toStdString());
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect at = box.cursorRect(end);
        EXPECT_LE(at.right(), box.viewport()->width()) << block.text().toStdString();
        EXPECT_LE(at.bottom(), box.viewport()->height()) << block.text().toStdString();
    }
}

TEST_P(TextScale, EveryCaptionAndTextShowsWhole) {
    expectEverythingFits(*window);
    expectEverythingFits(window->advanced());
    expectLinesFit(*controlOf<QPlainTextEdit>(*window, "txtStart"));
    expectLinesFit(*controlOf<QPlainTextEdit>(*window, "txtResult"));
    auto& link = *controlOf<QTextEdit>(*window, "RichTextBox1");
    QTextCursor end(link.document());
    end.movePosition(QTextCursor::End);
    EXPECT_LE(link.cursorRect(end).right(), link.viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(
    Scales, TextScale,
    ::testing::Values(
        ScaleCase{"Standard", 1.0, {738, 507}, {426, 329}, {16, 112, 193, 25}, 7.5, 8},
        // 12.5 and 13.3 px
        ScaleCase{"OneAndAQuarter",
                  1.25,
                  {923, 634},
                  {533, 411},
                  {20, 140, 241, 31},
                  12 * 0.75,
                  13 * 0.75},
        ScaleCase{
            "OneAndAHalf", 1.5, {1107, 761}, {639, 494}, {24, 168, 290, 38}, 15 * 0.75, 16 * 0.75},
        // 20 and 21.3 px
        ScaleCase{
            "Double", 2.0, {1476, 1014}, {852, 658}, {32, 224, 386, 50}, 20 * 0.75, 21 * 0.75}),
    [](const auto& row) { return std::string(row.param.name); });

// The link control turns the host's twips back into pixels; at a larger text
// size both sides must use the same factor, or the pointer over the address
// lands on another word.
TEST(TextScaleLinkLine, TheAddressUnderThePointerIsFoundAtALargerTextSize) {
    const DesktopFont desktop(pointFont(15));
    HyperlinkLine link;
    ASSERT_TRUE(link.available()) << link.error().toStdString();
    ScriptedMessageBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer(boxes, 96.0);
    ASSERT_DOUBLE_EQ(layer.textScale(), 1.5);
    ProgramWindows programWindows(programExit);
    frmdB window(WindowServices{
        .layer = layer, .programWindows = programWindows, .help = help, .linkLine = link});
    window.show();
    QStringList captions;
    QObject::connect(&window, &QWidget::windowTitleChanged, &window,
                     [&captions](const QString& title) { captions << title; });

    QTextEdit& box = *controlOf<QTextEdit>(window, "RichTextBox1");
    const int address = box.toPlainText().indexOf(QStringLiteral("www."));
    ASSERT_GT(address, 0);
    // The middle of the address's fourth character.
    QTextCursor cursor(box.document());
    cursor.setPosition(address + 3);
    const QRect before = box.cursorRect(cursor);
    cursor.setPosition(address + 4);
    const QPoint at((before.left() + box.cursorRect(cursor).left()) / 2, before.center().y());
    QTest::mouseMove(box.viewport(), QPoint(0, 0));
    captions.clear();
    QTest::mouseMove(box.viewport(), at);

    EXPECT_TRUE(captions.contains(QStringLiteral("http://") + QStringLiteral(ZELMORA_WEB_ADDRESS)))
        << captions.join(" | ").toStdString();
    EXPECT_EQ(window.windowTitle(), mainCaption(ProgramVersion::current()));
}

} // namespace
} // namespace zelmora::testing
