// Lets GoogleTest print a QString (and so a QStringList) as its text when an
// expectation fails, instead of as a row of UTF-16 bytes.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
