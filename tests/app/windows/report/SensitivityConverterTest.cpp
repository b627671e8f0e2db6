// The sensitivity fields' context menu: the field's own entries stay, and
// "Convert from 2.83 V sensitivity…" opens the converter, whose OK writes
// the 1 W figure into that field with the locale's decimal mark. Runs once
// more under a decimal-comma locale (the suite's name says so).
#include "app/windows/report/SensitivityConverterDialog.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>

namespace zelmora::testing {
namespace {

struct Conversion {
    const char* name;
    Channel channel;
    const char* sensitivity283V; // typed with "." for the decimal mark
    const char* impedanceOhms;
    const char* expected; // the field's text with "."; empty: refused
};
void PrintTo(const Conversion& row, std::ostream* out) {
    *out << row.name;
}

QString local(const char* text) {
    return QString::fromLatin1(text).replace(QLatin1Char('.'),
                                             QLatin1Char(WindowingLayer::decimalMark()));
}

class SensitivityConverterLocaleDecimalMark : public GuiTest,
                                              public ::testing::WithParamInterface<Conversion> {
public:
    // Right-clicks the field and returns the menu that pops up.
    QMenu* openFieldMenu(EntryField& entry) {
        QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(4, 4),
                                entry.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&entry, &press);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    SensitivityConverterDialog* openConverter(EntryField& entry) {
        QMenu* menu = openFieldMenu(entry);
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) {
            return nullptr;
        }
        auto* convert = menu->findChild<QAction*>(QStringLiteral("actionConvertSensitivity"));
        EXPECT_NE(convert, nullptr);
        if (convert == nullptr) {
            return nullptr;
        }
        convert->trigger();
        menu->close();
        return window->findChild<SensitivityConverterDialog*>();
    }
};

const Conversion kConversions[] = {
    {"EightOhmsUnchanged", Channel::LF, "90", "8", "90.0"},
    {"FourOhmsLosesThreeDb", Channel::RF, "87", "4", "84.0"},
    {"SixOhmsRoundsToOneDecimal", Channel::LF, "88", "6", "86.8"},
    {"DecimalTyped", Channel::RF, "86.5", "8", "86.5"},
    {"ZeroImpedanceRefused", Channel::LF, "88", "0", ""},
    {"LettersRefused", Channel::RF, "loud", "8", ""},
};

TEST_P(SensitivityConverterLocaleDecimalMark, OkWritesTheOneWattFigureIntoTheField) {
    const Conversion& row = GetParam();
    EntryField& entry = field(Family::sen, row.channel);
    enter(entry, QStringLiteral("70"));
    SensitivityConverterDialog* dialog = openConverter(entry);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* impedance = controlOf<QLineEdit>(*dialog, "txtImpedance");
    EXPECT_EQ(impedance->text(), QStringLiteral("8")) << "8 ohms unless changed";

    enter(*controlOf<QLineEdit>(*dialog, "txtSensitivity283V"), local(row.sensitivity283V));
    enter(*impedance, local(row.impedanceOhms));
    QPushButton* ok = controlOf<QDialogButtonBox>(*dialog, "buttons")->button(QDialogButtonBox::Ok);
    const QString shown = controlOf<QLabel>(*dialog, "lblSensitivity1W")->text();

    if (*row.expected == '\0') {
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(shown.isEmpty()) << "the refusal is shown";
        dialog->reject();
        EXPECT_EQ(entry.text(), QStringLiteral("70"));
        return;
    }
    // Shown while typed, before OK.
    EXPECT_EQ(shown, local(row.expected) + QStringLiteral(" dB"));
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(entry.text(), local(row.expected));
    // Only that field changes.
    for (Channel other : kReportOrder) {
        if (other != row.channel) {
            EXPECT_NE(field(Family::sen, other).text(), local(row.expected));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, SensitivityConverterLocaleDecimalMark,
                         ::testing::ValuesIn(kConversions),
                         [](const auto& row) { return std::string(row.param.name); });

using SensitivityFieldMenu = GuiTest;

TEST_F(SensitivityFieldMenu, KeepsItsStandardEntriesAndEndsWithTheConverter) {
    EntryField& entry = field(Family::sen, Channel::LF);
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(4, 4),
                            entry.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&entry, &press);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        }
    }
    menu->close();
    for (const char* standard : {"Copy", "Paste", "Select All"}) {
        EXPECT_TRUE(texts.contains(QLatin1String(standard))) << standard;
    }
    EXPECT_EQ(texts.last(), QStringLiteral("Convert from 2.83 V sensitivity…"));
}

} // namespace
} // namespace zelmora::testing
