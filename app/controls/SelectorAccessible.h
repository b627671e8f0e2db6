// What a screen reader hears for a drop-down selector of either window: its
// name (the caption of the label paired with it, or a name of its own), then
// its value, the item it shows.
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

class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QComboBox* selector);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    // Puts the factory in place once per program; later calls do nothing.
    // Call it before the first selector is created, so no interface of Qt's
    // own is cached for one.
    static void install();

private:
    QComboBox* selector() const;
};

} // namespace zelmora
