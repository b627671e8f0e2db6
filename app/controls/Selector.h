// The drop-down selector of both windows: a combo box that does not build
// its popup list to give it a font.
//
// A combo box hands every new font to its popup list at once, and builds
// the whole list to do so (a popup window, its view and scrollers): for
// the ten selectors that cost about a tenth of the windows' start-up, for
// lists most users never open. A list built later takes the box's font
// from the box itself, so until then a font change has nothing to hand on.
// A size hint taken before the change is dropped as the toolkit drops it.
#pragma once

#include <QComboBox>

namespace zelmora {

class Selector : public QComboBox {
    Q_OBJECT
public:
    explicit Selector(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool listBuilt() const;

    // A size hint was computed, and the toolkit keeps it until a change.
    mutable bool hintTaken_ = false;
};

} // namespace zelmora
