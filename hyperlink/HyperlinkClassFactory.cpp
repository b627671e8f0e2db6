#include "hyperlink/HyperlinkClassFactory.h"

#include "hyperlink/HyperlinkDispatch.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/ModuleLocks.h"

#include <atomic>

namespace zelmora::hyperlink {

namespace {

struct Factory {
    ZlClassFactory base; // first member of a standard-layout type
    std::atomic<std::uint32_t> references;
};

Factory* self(ZlClassFactory* factory) {
    return reinterpret_cast<Factory*>(factory);
}

uint32_t addRef(ZlClassFactory* factory) {
    return ++self(factory)->references;
}

uint32_t release(ZlClassFactory* factory) {
    const std::uint32_t left = --self(factory)->references;
    if (left == 0) {
        delete self(factory);
        ModuleLocks::objectDestroyed();
    }
    return left;
}

ZlResult createInstance(ZlClassFactory*, const ZlGuid* iid, void** object) {
    if (object == nullptr)
        return ZL_E_INVALIDARG;
    *object = nullptr;
    if (iid == nullptr ||
        (!zlSameGuid(iid, &ZL_IID__Hyperlink) && !zlSameGuid(iid, &ZL_IID_Dispatch)))
        return ZL_E_NOINTERFACE;
    ZlDispatch* instance = createHyperlinkDispatch();
    if (instance == nullptr)
        return ZL_E_NOAPPLICATION;
    *object = instance;
    return ZL_S_OK;
}

ZlResult lockServer(ZlClassFactory*, int32_t lock) {
    if (lock != 0)
        ModuleLocks::lock();
    else
        ModuleLocks::unlock();
    return ZL_S_OK;
}

const ZlClassFactoryVtbl kVtbl = {addRef, release, createInstance, lockServer};

} // namespace

ZlClassFactory* createHyperlinkClassFactory() {
    auto* factory = new Factory{{&kVtbl}, {1}};
    ModuleLocks::objectCreated();
    return &factory->base;
}

} // namespace zelmora::hyperlink
