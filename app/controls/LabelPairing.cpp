/*
 * Turns the text a label shows into the accessible name or description of the control beside it,
 * once when they are paired and again whenever a unit selector's text changes.
 */
#include "app/controls/LabelPairing.h"

#include <QComboBox>
#include <QLabel>

namespace zelmora {

QString spokenCaption(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" shows one ampersand; a single one marks the access key.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            // Steps over the mark and keeps what follows: "C&ancel" gives "Cancel", "A && B" gives
            // "A & B". A lone "&" at the very end is kept.
            ++i;
        }
        spoken.append(caption.at(i));
    }
    spoken = spoken.trimmed();
    if (spoken.endsWith(QLatin1Char(':'))) {
        spoken.chop(1);
    }
    return spoken.trimmed();
}

void nameAfterLabel(QLabel& label, QWidget& control) {
    label.setBuddy(&control);
    label.setAccessibleName(label.text());
    control.setAccessibleName(spokenCaption(label.text()));
}

void pairUnitLabel(QLabel& label, QWidget& control) {
    label.setBuddy(&control);
    label.setAccessibleName(label.text());
    control.setAccessibleDescription(label.text());
}

void followUnitSelector(const QComboBox& selector, QLabel& label, QWidget& control) {
    // Nothing is set until the text next changes. The label's destruction ends the connection;
    // `control` is held by reference and must live as long.
    QObject::connect(&selector, &QComboBox::currentTextChanged, &label,
                     [&label, &control](const QString& unit) {
                         label.setAccessibleName(unit);
                         control.setAccessibleDescription(unit);
                     });
}

} // namespace zelmora
