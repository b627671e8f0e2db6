// The library's four exports, the only symbols it makes visible: C linkage at
// global scope, so hosts resolve them by their plain names; everything they
// reach lives in zelmora::hyperlink.

#include "hyperlink/ControlRegistration.h"
#include "hyperlink/HyperlinkClassFactory.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/ModuleLocks.h"
#include "hyperlink/Registration.h"

#include <dlfcn.h>

#define ZL_EXPORT extern "C" __attribute__((visibility("default")))

namespace hyperlink = zelmora::hyperlink;

namespace {

QString thisLibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&thisLibraryPath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

ZL_EXPORT ZlResult DllRegisterServer(void) {
    return hyperlink::Registration::registerHyperlink(
        hyperlink::ControlRegistration::registryFolder(), thisLibraryPath());
}

ZL_EXPORT ZlResult DllUnregisterServer(void) {
    return hyperlink::Registration::unregisterHyperlink(
        hyperlink::ControlRegistration::registryFolder());
}

ZL_EXPORT ZlResult DllGetClassObject(const ZlGuid* clsid, const ZlGuid* iid, void** object) {
    if (object == nullptr)
        return ZL_E_INVALIDARG;
    *object = nullptr;
    if (clsid == nullptr || !zlSameGuid(clsid, &ZL_CLSID_Hyperlink))
        return ZL_E_CLASSNOTAVAILABLE;
    if (iid == nullptr || !zlSameGuid(iid, &ZL_IID_ClassFactory))
        return ZL_E_NOINTERFACE;
    *object = hyperlink::createHyperlinkClassFactory();
    return ZL_S_OK;
}

ZL_EXPORT ZlResult DllCanUnloadNow(void) {
    return hyperlink::ModuleLocks::inUse() ? ZL_S_FALSE : ZL_S_OK;
}
