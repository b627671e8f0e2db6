// Pairs the labels of both windows with the controls they stand beside, so a
// screen reader announces each control by what the window shows for it.
//
// A caption label ("Number of Speakers:", "Units:") names its control and
// becomes its buddy, so an access key in it would move there. A unit label
// ("Watts", "dB", "feet") is read as what it shows and becomes the
// description of the field it follows; where the unit follows a selector,
// both follow the selector's text.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace zelmora {

// A caption as it is spoken: without its access key mark and its closing colon.
QString spokenCaption(const QString& caption);

// `label` names `control`: its buddy, and the control's name is its caption.
void nameAfterLabel(QLabel& label, QWidget& control);

// `label` is the control's unit: its buddy, read as it shows, and the
// control's description.
void pairUnitLabel(QLabel& label, QWidget& control);

// Keeps a unit label's spoken text and its control's description on the
// text `selector` shows, as the window relabels the unit.
void followUnitSelector(const QComboBox& selector, QLabel& label, QWidget& control);

} // namespace zelmora
