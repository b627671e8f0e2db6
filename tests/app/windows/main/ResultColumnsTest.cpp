// The result area's columns: every field of the header, of each result line
// and of the details pane starts under its own column title, whatever
// values the engine writes, and the texts keep one TAB between fields.
// Positions come from the boxes' own text layout (fonts, margins and tab
// stops as the window set them), never from the pixels of a picture.
#include "tests/app/fixtures/GuiFixture.h"

#include "app/windows/main/TabbedTextDelegate.h"
#include "engine/ResultColumns.h"

#include <QClipboard>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

namespace zelmora::testing {
namespace {

// Where each TAB-separated field of a laid-out line starts and where the
// last one ends, in the coordinates of the window.
struct FieldEdges {
    QList<qreal> lefts;
    qreal end = 0;
};

FieldEdges edgesOf(const QTextLine& line, const QString& text, QPointF origin) {
    FieldEdges edges;
    int start = 0;
    for (const QString& field : text.split(QLatin1Char('\t'))) {
        edges.lefts << origin.x() + line.cursorToX(start);
        start += static_cast<int>(field.size()) + 1;
    }
    edges.end = origin.x() + line.cursorToX(static_cast<int>(text.size()));
    return edges;
}

// One paragraph of a read-only text box, as the box lays it out.
FieldEdges boxLine(const QPlainTextEdit& box, int paragraph, const QWidget& window) {
    const QTextBlock block = box.document()->findBlockByNumber(paragraph);
    const QTextLine line = block.layout()->lineAt(0);
    // The boxes never scroll: their paragraphs lie where the viewport starts.
    return edgesOf(line, block.text(), box.viewport()->mapTo(&window, QPointF(0, 0)));
}

// One row of the result list, laid out as its delegate draws it.
FieldEdges listRow(const QListWidget& list, int row, const QWidget& window) {
    const auto* delegate = qobject_cast<const TabbedTextDelegate*>(list.itemDelegate());
    if (delegate == nullptr) {
        throw std::runtime_error("List1 draws its rows without the tabbed delegate");
    }
    const QString text = list.item(row)->text();
    QTextLayout layout(text, list.font());
    layout.setTextOption(delegate->textOption());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QRect rect = list.visualItemRect(list.item(row));
    const QPointF origin =
        list.viewport()->mapTo(&window, QPointF(rect.left() + delegate->leftMargin(), 0));
    return edgesOf(line, text, origin);
}

// Every field of `row` starts at or right of its title's left edge and
// before the next title's; the last one ends inside the box.
void expectUnderTitles(const FieldEdges& row, const FieldEdges& titles, qreal rightEdge,
                       const QString& text) {
    SCOPED_TRACE(text.toStdString());
    ASSERT_EQ(row.lefts.size(), titles.lefts.size());
    for (qsizetype i = 0; i < row.lefts.size(); ++i) {
        SCOPED_TRACE("field " + std::to_string(i + 1));
        EXPECT_GE(row.lefts[i], titles.lefts[i] - 0.5);
        if (i + 1 < titles.lefts.size()) {
            EXPECT_LT(row.lefts[i], titles.lefts[i + 1]);
        }
    }
    EXPECT_LE(row.end, rightEdge);
}

qreal viewportRight(const QAbstractScrollArea& box, const QWidget& window) {
    return box.viewport()->mapTo(&window, QPointF(box.viewport()->width(), 0)).x();
}

struct ColumnCase {
    const char* name;
    // Fills the result area the way the case needs; returns the details
    // lines to look at (each selected in turn), or none.
    std::function<std::vector<int>(GuiTest&)> fill;
    // What the case is about, checked on the list's lines so a case cannot
    // pass without showing it.
    std::function<bool(const QStringList& lines)> shows;
};
void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.name;
}

struct ChannelEntry {
    Channel channel;
    const char* amp;
    const char* sen;
    const char* dis;
};

// A home-theatre system as the engine reads it from the fields.
PeakSplInput systemInput(int speakers, std::initializer_list<ChannelEntry> channels) {
    PeakSplInput input;
    input.speakerCount = speakers;
    for (const ChannelEntry& c : channels) {
        ChannelTexts& texts = input.channels[reportIndex(c.channel)];
        texts.amp = c.amp;
        texts.sen = c.sen;
        texts.dis = c.dis;
    }
    return input;
}

// Seven channels whose amplifiers all reach their rating on the same line,
// so the top line asks the most of every one of them.
PeakSplInput sevenChannelInput(const char* amp) {
    return systemInput(7, {{Channel::LF, amp, "89", "10"},
                           {Channel::RF, amp, "89", "10"},
                           {Channel::CF, amp, "91", "10"},
                           {Channel::LS, amp, "87", "10"},
                           {Channel::RS, amp, "87", "10"},
                           {Channel::LR, amp, "86", "10"},
                           {Channel::RR, amp, "86", "10"}});
}

// Types `input` into the window and calculates; the details of the top,
// the full-power and the bottom line are the ones to look at.
std::vector<int> calculate(GuiTest& test, const PeakSplInput& input) {
    GuiTest::choose(*test.Combo2(), QString::number(input.speakerCount));
    for (Channel channel : kReportOrder) {
        const ChannelTexts& texts = input.channels[reportIndex(channel)];
        for (Family family : {Family::amp, Family::sen, Family::dis}) {
            if (texts[family] != "0") {
                GuiTest::enter(test.field(family, channel), QString::fromStdString(texts[family]));
            }
        }
    }
    QTest::mouseClick(test.cmdCalc(), Qt::LeftButton);
    EXPECT_EQ(test.listLines(), GuiTest::expectedLines(input));
    return {0, kFullPowerLine, kResultLineCount - 1};
}

// The engine's widest texts of each column, put into the boxes directly:
// line k takes the k-th candidate of every column.
std::vector<int> widestTexts(GuiTest& test) {
    const auto lineColumns = widestLineFieldTexts();
    for (std::size_t k = 0; k < 4; ++k) {
        QStringList fields;
        for (const auto& column : lineColumns) {
            fields << QString::fromStdString(column[k % column.size()]);
        }
        test.List1()->addItem(fields.join(QLatin1Char('\t')));
    }
    const auto detailsColumns = widestDetailsFieldTexts();
    QString details = QString::fromStdString(startupDetailsText()).section("\r\n", 0, 1);
    for (std::size_t k = 0; k < detailsColumns[0].size(); ++k) {
        QStringList fields;
        for (const auto& column : detailsColumns) {
            fields << QString::fromStdString(column[k % column.size()]);
        }
        details += "\r\n" + fields.join(QLatin1Char('\t'));
    }
    test.txtResult()->setPlainText(details);
    return {};
}

bool anyField(const QStringList& lines, const std::function<bool(const QString&)>& test) {
    for (const QString& line : lines) {
        for (const QString& field : line.split(QLatin1Char('\t'))) {
            if (test(field)) {
                return true;
            }
        }
    }
    return false;
}

bool fieldAtLeast(const QStringList& lines, int index, double value) {
    for (const QString& line : lines) {
        if (line.split(QLatin1Char('\t')).value(index).toDouble() >= value) {
            return true;
        }
    }
    return false;
}

const ColumnCase kColumnCases[] = {
    {"SevenChannelsAt2000W", [](GuiTest& t) { return calculate(t, sevenChannelInput("2000")); },
     [](const QStringList& lines) {
         return fieldAtLeast(lines, 0, 100000) &&
                anyField(lines, [](const QString& f) { return f == kClippedMark; });
     }},
    {"SevenChannelsAtTheRatingCeiling",
     [](GuiTest& t) { return calculate(t, sevenChannelInput("9999.99")); },
     [](const QStringList& lines) { return fieldAtLeast(lines, 0, 800000); }},
    {"ShareOf1000PercentOrMore",
     [](GuiTest& t) {
         return calculate(t, systemInput(2, {{Channel::LF, "100", "90", "10"},
                                             {Channel::RF, "100", "90", "10"}}));
     },
     [](const QStringList& lines) { return fieldAtLeast(lines, 1, 1000); }},
    {"ClippedBesideAChannelNotInUse",
     [](GuiTest& t) {
         return calculate(t, systemInput(4, {{Channel::LF, "50", "88", "14"},
                                             {Channel::RF, "50", "88", "14"},
                                             {Channel::LS, "400", "92", "5"},
                                             {Channel::RS, "400", "92", "5"}}));
     },
     [](const QStringList& lines) {
         return lines.value(0).split(QLatin1Char('\t')).value(4) == kClippedMark &&
                lines.value(0).split(QLatin1Char('\t')).value(5) == kInactiveMark;
     }},
    {"NegativeLevels",
     [](GuiTest& t) {
         return calculate(t, systemInput(2, {{Channel::LF, "1", "10", "1000"},
                                             {Channel::RF, "1", "10", "1000"}}));
     },
     [](const QStringList& lines) {
         return anyField(lines, [](const QString& f) { return f.startsWith(QLatin1Char('-')); });
     }},
    {"WidestTextsOfEveryColumn", widestTexts,
     [](const QStringList& lines) { return lines.size() == 4; }},
};

class ResultColumns : public GuiTest, public ::testing::WithParamInterface<ColumnCase> {
protected:
    void expectListUnderHeader() {
        const FieldEdges top = boxLine(*txtStart(), 0, *window);
        const FieldEdges bottom = boxLine(*txtStart(), 1, *window);
        // The two header lines start their cells at the same stops.
        ASSERT_EQ(top.lefts.size(), kLineFieldCount);
        expectUnderTitles(bottom, top, viewportRight(*txtStart(), *window),
                          txtStart()->document()->findBlockByNumber(1).text());
        EXPECT_EQ(bottom.lefts, top.lefts);
        for (int row = 0; row < List1()->count(); ++row) {
            expectUnderTitles(listRow(*List1(), row, *window), top,
                              viewportRight(*List1(), *window), List1()->item(row)->text());
        }
    }

    void expectDetailsUnderTitles() {
        const QTextDocument& pane = *txtResult()->document();
        const FieldEdges titles = boxLine(*txtResult(), 0, *window);
        ASSERT_EQ(titles.lefts.size(), kDetailsFieldCount);
        // Paragraph 1 is the empty one under the titles.
        for (int paragraph = 2; paragraph < pane.blockCount(); ++paragraph) {
            if (pane.findBlockByNumber(paragraph).text().isEmpty()) {
                continue;
            }
            expectUnderTitles(boxLine(*txtResult(), paragraph, *window), titles,
                              viewportRight(*txtResult(), *window),
                              pane.findBlockByNumber(paragraph).text());
        }
    }
};

TEST_P(ResultColumns, EveryFieldStaysUnderItsTitle) {
    const std::vector<int> detailsLines = GetParam().fill(*this);
    // The list lays its rows out, and shows its scroll bar, a moment later.
    QApplication::processEvents();
    ASSERT_TRUE(GetParam().shows(listLines())) << listLines().join("\n").toStdString();
    expectListUnderHeader();
    if (detailsLines.empty()) {
        expectDetailsUnderTitles();
    }
    for (int line : detailsLines) {
        SCOPED_TRACE("details of line " + std::to_string(line));
        List1()->setCurrentRow(line);
        expectDetailsUnderTitles();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultColumns, ::testing::ValuesIn(kColumnCases),
                         [](const auto& row) { return std::string(row.param.name); });

using ResultColumnsCopy = GuiTest;

// What is copied out of the boxes is the engine's text: fields joined by one
// TAB, however the stops place them.
TEST_F(ResultColumnsCopy, CopiedTextKeepsOneTabBetweenFields) {
    const PeakSplInput input = sevenChannelInput("2000");
    calculate(*this, input);
    List1()->setCurrentRow(0);
    EngineState reference;
    ASSERT_TRUE(reference.run(input, [](std::string_view) {}).ok());
    const struct {
        QPlainTextEdit* box;
        std::string text;
    } copies[] = {{txtStart(), headerText()}, {txtResult(), reference.details(0, 7)}};
    for (const auto& b : copies) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        b.box->selectAll();
        b.box->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        // The boxes end their lines with a line feed alone.
        QString expected = QString::fromStdString(b.text).replace("\r\n", "\n");
        EXPECT_EQ(copied, expected);
    }
}

} // namespace
} // namespace zelmora::testing
