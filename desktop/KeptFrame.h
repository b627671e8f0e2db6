// A window's frame kept in the user's settings (userSettings()) from one
// opening to the next and from run to run: remembered as the user moves and
// resizes the window, written when the window is hidden or goes, and read
// when the next window under the same key is made. What is read is brought
// wholly onto the screens there are now (fittedOnScreens), made smaller
// where it no longer fits (another screen, a larger desktop scale), and
// placed when the window is first shown (placeFrameWhenFirstShown), which
// keeps it within the available area once the window manager's frame is
// known. A settings file is outside input: a frame no window can have is
// dropped and the window opens as it would the first time.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace zelmora::desktop {

class KeptFrame final : public QObject {
public:
    // Sizes `window`, a resizable top-level widget not shown yet, and places
    // it on its first showing, as it was when last kept under `key`; with
    // nothing kept, at `firstSize` centred in its screen's available area.
    // It is kept under `key` from then on; the keeper is a child of the
    // window and goes with it.
    static void keep(QWidget& window, const QString& key, QSize firstSize);

    ~KeptFrame() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeptFrame(QWidget& window, QString key);
    void restore(QSize firstSize);
    void remember();
    void save() const;

    QWidget& window_;
    QString key_;
    // The outer frame and the client within it, in screen pixels, as last
    // seen on the screen; nothing is written for a window never shown.
    QRect frame_;
    QSize client_;
    bool seen_ = false;
};

} // namespace zelmora::desktop
