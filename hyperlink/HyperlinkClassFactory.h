/*
 * HyperlinkClassFactory.h - the class factory DllGetClassObject hands out: it
 * creates Hyperlink instances (as _Hyperlink or the generic dispatch interface)
 * and lets a host lock the library in memory.
 */
#pragma once

#include "hyperlink/ControlAbi.h"

namespace zelmora::hyperlink {

// A new factory with one reference.
ZlClassFactory* createHyperlinkClassFactory();

} // namespace zelmora::hyperlink
