// Pictures of the toolkit's common style, copied into the program at build
// time as bare pixels (tools/StylePixels.cpp), so that showing the first window
// decodes none of them.
//
// Reading even a PNG picture starts the toolkit's image reader, which lists
// and opens every installed image plug-in's file (webp, tiff, svg and more)
// before it reads a byte: a few milliseconds of every start, for a handful
// of tiny pictures. A copy is used only while the toolkit's own file is the
// one it was copied from (same size and time); otherwise the caller reads the
// toolkit's picture itself.
#pragma once

#include <QImage>
#include <QString>

namespace zelmora {

// The path under which the toolkit keeps the picture named `stem`.
QString stylePicturePath(const QString& stem);

// The copy of that picture, or a null image when there is none or the
// toolkit's picture has changed since. The image shares the program's bytes.
QImage copiedStylePicture(const QString& stem);

// The toolkit's own picture, read as PNG (never by asking the plug-ins).
// Null when the toolkit has no such picture.
QImage readStylePicture(const QString& stem);

// The picture from its copy or, failing that, read from the toolkit.
QImage stylePicture(const QString& stem);

} // namespace zelmora
