// The library's four exports, the only symbols it makes visible.

#include "ControlRegistration.h"
#include "HyperlinkClassFactory.h"
#include "HyperlinkIdentity.h"
#include "ModuleLocks.h"
#include "Registration.h"

#include <dlfcn.h>

#define ZL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QString thisLibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&thisLibraryPath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

ZL_EXPORT ZlResult DllRegisterServer(void) {
    return Registration::registerHyperlink(ControlRegistration::registryFolder(),
                                           thisLibraryPath());
}

ZL_EXPORT ZlResult DllUnregisterServer(void) {
    return Registration::unregisterHyperlink(ControlRegistration::registryFolder());
}

ZL_EXPORT ZlResult DllGetClassObject(const ZlGuid* clsid, const ZlGuid* iid, void** object) {
    if (object == nullptr)
        return ZL_E_INVALIDARG;
    *object = nullptr;
    if (clsid == nullptr || !zlSameGuid(clsid, &ZL_CLSID_Hyperlink))
        return ZL_E_CLASSNOTAVAILABLE;
    if (iid == nullptr || !zlSameGuid(iid, &ZL_IID_ClassFactory))
        return ZL_E_NOINTERFACE;
    *object = createHyperlinkClassFactory();
    return ZL_S_OK;
}

ZL_EXPORT ZlResult DllCanUnloadNow(void) {
    return ModuleLocks::inUse() ? ZL_S_FALSE : ZL_S_OK;
}
