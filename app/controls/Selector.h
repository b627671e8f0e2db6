// The drop-down selector of both windows: a combo box that does not build
// its popup list to give it a font.
//
// A combo box hands every new font to its popup list at once, and builds
// the whole list to do so (a popup window, its view and scrollers): for
// the ten selectors that cost about a tenth of the windows' start-up, for
// lists most users never open. A list built later takes the box's font
// from the box itself, so until then a font change has nothing to hand on.
// A size hint taken before the change is dropped as the toolkit drops it.
//
// Once built, the list marks the chosen entry as its one selected item,
// which a screen reader reads among the list's items: the toolkit selects
// it only while the list is open or typing finds an entry, so the arrow keys,
// a program's choice and a list closed over another item would leave the
// mark elsewhere.
#pragma once

#include <QComboBox>

namespace zelmora {

class Selector : public QComboBox {
    Q_OBJECT
public:
    explicit Selector(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void hidePopup() override;

    // Selects the chosen entry in the list, if the list is built.
    void markChosenEntry();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool listBuilt() const;

    // A size hint was computed, and the toolkit keeps it until a change.
    mutable bool hintTaken_ = false;
};

} // namespace zelmora
