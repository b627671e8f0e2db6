// What a screen reader hears for a drop-down selector of either window: its
// name (the caption of the label paired with it, or a name of its own), then
// its value, the item it shows.
//
// The desktop's accessibility bus carries no value text for a drop-down:
// a reader learns the entry from the selector's text (read-only, the entry
// it shows) and from the item its list marks as selected (`Selector` keeps
// that mark on the chosen entry).
//
// Qt's own interface for a drop-down gives its current item as the name on
// this platform, so "Number of Speakers" would be announced as "2". The
// factory installed here answers for every drop-down that cannot be typed
// into; everything else about the control (its list, its expanded state,
// opening it) stays as Qt's own interface has it.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace zelmora {

class SelectorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SelectorAccessible(QComboBox* selector);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    // The text is the entry shown; nothing in it is selected or editable.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Puts the factory in place once per program; later calls do nothing.
    // Call it before the first selector is created, so no interface of Qt's
    // own is cached for one.
    static void install();

private:
    QComboBox* selector() const;
    // Where the shown entry is drawn, in the selector's coordinates.
    QRect entryRect() const;
};

} // namespace zelmora
