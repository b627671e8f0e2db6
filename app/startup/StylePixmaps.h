// Qt's Fusion style draws every group box frame from a picture it reads by
// file name alone, without a format. The image reader then loads and asks
// every installed image plug-in (webp, tiff, svg and more) whether it reads
// the file: about a tenth of the program's start-up. Reading the same file
// as PNG first puts it in the pixmap cache, which is keyed by the file and
// not the format, so the style finds it there and no plug-in is loaded.
// Better still, the picture comes from the program's copy of it (see
// StylePictures.h) and nothing is read or decoded at all.
#pragma once

namespace zelmora {

// Call once the application object exists, before the first window paints.
// Harmless where the style or the toolkit version draws differently: a
// picture that is not there is simply not read. Tells whether the frame
// came from the pixels copied at build time rather than from a PNG.
bool primeStylePixmaps();

} // namespace zelmora
