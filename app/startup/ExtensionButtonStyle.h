// The program's style: the desktop's own style, except that the menu bar's
// extension button gets its picture without loading image plug-ins.
//
// Every menu bar makes that button as it is built, and the common style
// hands it an icon read from file names alone. The image reader then loads
// and asks every installed image plug-in (webp, tiff, svg and more) whether
// it reads the files, which cost the program's start-up as much as all of
// its own windows' controls. Here the same pictures come from the program's
// copies of them (StylePictures.h), or else are read as PNG; any
// other picture, and every picture of a style that is not Fusion, comes
// from the style itself.
#pragma once

#include <QProxyStyle>

namespace zelmora {

class ExtensionButtonStyle : public QProxyStyle {
public:
    // Wraps the style the application would have chosen itself.
    ExtensionButtonStyle() = default;
    explicit ExtensionButtonStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace zelmora
