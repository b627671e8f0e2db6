/*
 * HyperlinkDispatch.h - one Hyperlink instance as a host sees it through the C
 * surface: a reference-counted ZlDispatch whose Invoke routes dispatch ids to the
 * control's members, converting variant arguments and results as
 * VariantConversion.h says (an argument that does not convert is
 * ZL_E_TYPEMISMATCH).
 *
 * It owns the control and the real platform services the control uses (desktop
 * URL opener, primary-screen metrics). The control's URLChanged goes to every
 * connected event sink, its propertyChanged to the host's site.
 */
#pragma once

#include "hyperlink/ControlAbi.h"

namespace zelmora::hyperlink {

// Creates an instance with one reference; null when no QApplication exists.
ZlDispatch* createHyperlinkDispatch();

} // namespace zelmora::hyperlink
