/*
 * Answers a screen reader's questions about a non-editable combo box from the live widget, keeping
 * no copy of its text or state. Once install() has run, Qt asks selectorFactory for an interface
 * whenever it needs one for a widget. The result reports the shown entry both as its value and
 * through a read-only text interface, whose character geometry comes from the style and the font.
 * The popup's view is its single child, reached through child(), which refreshes the selected mark
 * first.
 */
#include "app/controls/SelectorAccessible.h"

#include "app/controls/Selector.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace zelmora {

namespace {

// Qt offers an object under its own class name first and then under each base class's, so a
// Selector arrives here as "QComboBox" too. Returning null leaves the object to the other
// factories.
QAccessibleInterface* selectorFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) {
        return nullptr;
    }
    auto* selector = qobject_cast<QComboBox*>(object);
    // An editable one has a text field inside, which Qt's own interface
    // exposes; the program has none.
    if (selector == nullptr || selector->isEditable()) {
        return nullptr;
    }
    return new SelectorAccessible(selector);
}

} // namespace

SelectorAccessible::SelectorAccessible(QComboBox* selector)
    : QAccessibleWidget(selector, QAccessible::ComboBox) {}

QComboBox* SelectorAccessible::selector() const {
    return static_cast<QComboBox*>(widget());
}

// Readers reach the text methods only through this cast. The static_cast matters because the text
// interface is the second base, at another address than `this`, and a void pointer cannot be
// adjusted afterwards.
void* SelectorAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString SelectorAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return selector()->currentText();
    }
    if (kind == QAccessible::Name) {
        // Its own name, else its label's caption without the access key mark.
        const QString name = QAccessibleWidget::text(kind);
        // With neither a name nor a label, the shown entry serves as the name, so the control is
        // not announced without one.
        return name.isEmpty() ? selector()->currentText() : name;
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State SelectorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // The view sits inside the popup, so it is visible only while the list is open. view() creates
    // the list if there is none yet.
    state.expanded = selector()->view()->isVisible();
    return state;
}

int SelectorAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* SelectorAccessible::child(int index) const {
    if (index != 0) {
        return nullptr;
    }
    // The list is built here on a reader's first visit; from then on the
    // selector keeps the mark on its chosen entry.
    QAbstractItemView* list = selector()->view();
    // Marked before the interface is handed out, so the reader's first look at the list finds the
    // chosen entry selected. A plain QComboBox has no such mark to refresh.
    if (auto* own = qobject_cast<Selector*>(selector())) {
        own->markChosenEntry();
    }
    return QAccessible::queryAccessibleInterface(list);
}

// Compares the widgets behind the interfaces, not the interface pointers.
int SelectorAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == selector()->view() ? 0 : -1;
}

QStringList SelectorAccessible::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void SelectorAccessible::doAction(const QString& action) {
    // Both names toggle the list: either one opens a closed list and closes an open one.
    if (action == showMenuAction() || action == pressAction()) {
        if (selector()->view()->isVisible()) {
            selector()->hidePopup();
        } else {
            selector()->showPopup();
        }
        return;
    }
    QAccessibleWidget::doAction(action);
}

void SelectorAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int SelectorAccessible::selectionCount() const {
    return 0;
}

void SelectorAccessible::addSelection(int, int) {}

void SelectorAccessible::removeSelection(int) {}

void SelectorAccessible::setSelection(int, int, int) {}

int SelectorAccessible::cursorPosition() const {
    return 0;
}

void SelectorAccessible::setCursorPosition(int) {}

QString SelectorAccessible::text(int startOffset, int endOffset) const {
    const QString shown = selector()->currentText();
    // The end is settled first because the clamp below needs an upper bound that is not negative.
    // For "meters", (2, -1) becomes (2, 6) and gives "ters"; (5, 3) becomes (3, 3) and gives an
    // empty text.
    if (endOffset < 0 || endOffset > shown.size()) {
        endOffset = int(shown.size());
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int SelectorAccessible::characterCount() const {
    return int(selector()->currentText().size());
}

// Asks the style for the same area it draws the entry in, so frame and arrow are left out.
QRect SelectorAccessible::entryRect() const {
    QStyleOptionComboBox option;
    option.initFrom(selector());
    option.editable = false;
    option.frame = selector()->hasFrame();
    option.currentText = selector()->currentText();
    return selector()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, selector());
}

QRect SelectorAccessible::characterRect(int offset) const {
    const QString shown = selector()->currentText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(selector()->font());
    const QRect area = entryRect();
    // The left edge is the width of the text before the character, and the line is centred
    // vertically: in an area 20 high with its top at 3, a font 16 high starts at 5.
    const QPoint topLeft(area.left() + metrics.horizontalAdvance(shown.left(offset)),
                         area.top() + (area.height() - metrics.height()) / 2);
    return {selector()->mapToGlobal(topLeft),
            QSize(metrics.horizontalAdvance(shown.at(offset)), metrics.height())};
}

// Tries each character in turn; `point` is in screen coordinates, as characterRect's results are.
// A point beside the text gives -1.
int SelectorAccessible::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

void SelectorAccessible::scrollToSubstring(int, int) {}

// The whole text is one run without attributes, whichever offset is asked for.
QString SelectorAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void SelectorAccessible::install() {
    // A local static is initialised once, so repeated calls cannot install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(selectorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zelmora
