// What the advanced window needs of the main window, and nothing more: the
// distances' unit and the listening distances (read when it opens, written
// by a unit change and by "&Apply"), the loss field (off while measurements
// give the losses), the main window's input (off while the advanced window
// is up) and where the main window stands on the screen. frmdB implements
// it; its controls stay its own.
#pragma once

#include "engine/ChannelSet.h"
#include "engine/DistanceUnit.h"

#include <QPoint>
#include <QString>

class QWindow;

namespace zelmora {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // The unit Combo1 shows; selecting another relabels the main window's
    // distances, as a user's choice does.
    virtual DistanceUnit distanceUnit() const = 0;
    virtual void setDistanceUnit(DistanceUnit unit) = 0;

    // The text of the channel's distance field (disLF … disCR), as typed.
    virtual QString listeningDistance(Channel channel) const = 0;
    virtual void setListeningDistance(Channel channel, const QString& text) = 0;

    // Whether txtloss takes input.
    virtual void setLossEntryEnabled(bool enabled) = 0;
    // Whether the whole main window takes input.
    virtual void setInputEnabled(bool enabled) = 0;

    // The main window's outer top-left corner on the screen.
    virtual QPoint outerTopLeft() const = 0;
    // The native window to stay above; none until the main window is created.
    virtual QWindow* nativeWindow() const = 0;
};

} // namespace zelmora
