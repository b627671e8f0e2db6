#include "hyperlink/HyperlinkDispatch.h"

#include "hyperlink/DesktopUrlOpener.h"
#include "hyperlink/Hyperlink.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/HyperlinkTypeInfo.h"
#include "hyperlink/ModuleLocks.h"
#include "hyperlink/PropertyBag.h"
#include "hyperlink/ScreenMetrics.h"
#include "hyperlink/VariantConversion.h"

#include <QApplication>
#include <QPointer>
#include <QTextEdit>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace zelmora::hyperlink {

namespace {

ZlResult toResult(HyperlinkFailure failure) {
    switch (failure) {
    case HyperlinkFailure::None:
        return ZL_S_OK;
    case HyperlinkFailure::NoObject:
        return ZL_E_INVALIDARG;
    case HyperlinkFailure::Overflow:
        return ZL_E_OVERFLOW;
    case HyperlinkFailure::DivisionByZero:
        return ZL_E_DIVISIONBYZERO;
    case HyperlinkFailure::StoreFailed:
        return ZL_E_STOREFAILED;
    case HyperlinkFailure::TypeMismatch:
        return ZL_E_TYPEMISMATCH;
    }
    return ZL_E_FAIL;
}

// The host's C property store seen as the control's PropertyBag.
class AbiPropertyBag final : public PropertyBag {
public:
    explicit AbiPropertyBag(const ZlPropertyBag& bag) : bag_(bag) {}

    bool read(const char* key, PropertyValue& value, const PropertyValue& defaultValue) override {
        if (bag_.Read == nullptr)
            return false;
        const ZlVariant fallback = toVariant(defaultValue);
        ZlVariant stored = fallback;
        if (bag_.Read(bag_.context, key, &stored, &fallback) != ZL_S_OK)
            return false;
        const auto converted = toPropertyValue(stored);
        if (!converted)
            return false;
        value = *converted;
        return true;
    }

    bool write(const char* key, const PropertyValue& value,
               const PropertyValue& defaultValue) override {
        if (bag_.Write == nullptr)
            return false;
        const ZlVariant stored = toVariant(value);
        const ZlVariant fallback = toVariant(defaultValue);
        return bag_.Write(bag_.context, key, &stored, &fallback) == ZL_S_OK;
    }

private:
    const ZlPropertyBag& bag_;
};

void writeBack(ZlVariant& variant, float value) {
    if (variant.type == ZL_VT_R4_REF && variant.value.r4Ref != nullptr)
        *variant.value.r4Ref = value;
}

struct Sink {
    std::uint32_t cookie;
    ZlEventSink sink;
};

struct HyperlinkDispatch;

// Standard layout with the interface first, so the ZlDispatch* a host holds
// converts back to the handle and from there to its owner.
struct DispatchHandle {
    ZlDispatch base;
    HyperlinkDispatch* owner;
};

struct HyperlinkDispatch {
    DispatchHandle handle;
    std::atomic<std::uint32_t> references{1};
    DesktopUrlOpener opener;
    PrimaryScreenMetrics screen;
    QPointer<Hyperlink> control;
    std::optional<ZlSite> site;
    std::vector<Sink> sinks;
    std::uint32_t nextCookie = 1;

    HyperlinkDispatch();
    ~HyperlinkDispatch();
    ZlResult invoke(std::int32_t dispId, std::int32_t flags, ZlVariant* args, std::int32_t count,
                    ZlVariant* result);
    ZlResult invokeProperty(const ZlMemberInfo& member, std::int32_t flags, ZlVariant* args,
                            std::int32_t count, ZlVariant* result);
    void raiseURLChanged();
};

HyperlinkDispatch* self(ZlDispatch* dispatch) {
    return reinterpret_cast<DispatchHandle*>(dispatch)->owner;
}

uint32_t addRef(ZlDispatch* dispatch) {
    return ++self(dispatch)->references;
}

uint32_t release(ZlDispatch* dispatch) {
    const std::uint32_t left = --self(dispatch)->references;
    if (left == 0)
        delete self(dispatch);
    return left;
}

ZlResult getIdOfName(ZlDispatch*, const char* name, int32_t* dispId) {
    const ZlMemberInfo* member = HyperlinkTypeInfo::byName(name);
    if (member == nullptr || dispId == nullptr)
        return ZL_E_MEMBERNOTFOUND;
    *dispId = member->dispId;
    return ZL_S_OK;
}

ZlResult getMemberInfo(ZlDispatch*, int32_t dispId, ZlMemberInfo* info) {
    const ZlMemberInfo* member = HyperlinkTypeInfo::byDispId(dispId);
    if (member == nullptr || info == nullptr)
        return ZL_E_MEMBERNOTFOUND;
    *info = *member;
    return ZL_S_OK;
}

ZlResult invoke(ZlDispatch* dispatch, int32_t dispId, int32_t flags, ZlVariant* args,
                int32_t argCount, ZlVariant* result) {
    if (result != nullptr)
        *result = ZlVariant{};
    if (argCount < 0 || (argCount > 0 && args == nullptr))
        return ZL_E_INVALIDARG;
    return self(dispatch)->invoke(dispId, flags, args, argCount, result);
}

void clearVariant(ZlDispatch*, ZlVariant* variant) {
    if (variant == nullptr)
        return;
    if (variant->type == ZL_VT_STRING)
        std::free(variant->value.text.utf8);
    *variant = ZlVariant{};
}

ZlResult setSite(ZlDispatch* dispatch, const ZlSite* site) {
    HyperlinkDispatch& instance = *self(dispatch);
    if (site == nullptr) {
        instance.site.reset();
        return ZL_S_OK;
    }
    instance.site = *site;
    if (instance.control)
        instance.control->setUserMode(site->userMode != 0);
    return ZL_S_OK;
}

ZlResult advise(ZlDispatch* dispatch, const ZlEventSink* sink, uint32_t* cookie) {
    if (sink == nullptr || sink->Invoke == nullptr || cookie == nullptr)
        return ZL_E_INVALIDARG;
    HyperlinkDispatch& instance = *self(dispatch);
    *cookie = instance.nextCookie++;
    instance.sinks.push_back({*cookie, *sink});
    return ZL_S_OK;
}

ZlResult unadvise(ZlDispatch* dispatch, uint32_t cookie) {
    auto& sinks = self(dispatch)->sinks;
    const auto before = sinks.size();
    std::erase_if(sinks, [cookie](const Sink& entry) { return entry.cookie == cookie; });
    return sinks.size() < before ? ZL_S_OK : ZL_E_INVALIDARG;
}

ZlResult initNew(ZlDispatch* dispatch) {
    HyperlinkDispatch& instance = *self(dispatch);
    if (!instance.control)
        return ZL_E_FAIL;
    instance.control->InitProperties();
    return ZL_S_OK;
}

// Load and Save differ only in which of the control's hooks gets the store.
template <typename Hook>
ZlResult withPropertyStore(ZlDispatch* dispatch, const ZlPropertyBag* bag, Hook hook) {
    HyperlinkDispatch& instance = *self(dispatch);
    if (bag == nullptr)
        return ZL_E_INVALIDARG;
    if (!instance.control)
        return ZL_E_FAIL;
    AbiPropertyBag store(*bag);
    return toResult(hook(*instance.control, store));
}

ZlResult load(ZlDispatch* dispatch, const ZlPropertyBag* bag) {
    return withPropertyStore(dispatch, bag, [](Hyperlink& control, PropertyBag& store) {
        return control.ReadProperties(store);
    });
}

ZlResult save(ZlDispatch* dispatch, const ZlPropertyBag* bag) {
    return withPropertyStore(dispatch, bag, [](Hyperlink& control, PropertyBag& store) {
        return control.WriteProperties(store);
    });
}

ZlResult resize(ZlDispatch* dispatch, int32_t width, int32_t height, int32_t* actualWidth,
                int32_t* actualHeight) {
    HyperlinkDispatch& instance = *self(dispatch);
    if (!instance.control)
        return ZL_E_FAIL;
    const QSize actual = instance.control->Resize(QSize(width, height));
    if (actualWidth != nullptr)
        *actualWidth = actual.width();
    if (actualHeight != nullptr)
        *actualHeight = actual.height();
    return ZL_S_OK;
}

void* getWidget(ZlDispatch* dispatch) {
    return static_cast<QObject*>(self(dispatch)->control.data());
}

const ZlDispatchVtbl kVtbl = {
    addRef, release,  getIdOfName, getMemberInfo, invoke, clearVariant, setSite,
    advise, unadvise, initNew,     load,          save,   resize,       getWidget,
};

HyperlinkDispatch::HyperlinkDispatch() : handle{{&kVtbl}, this} {
    control = new Hyperlink(opener, screen);
    QObject::connect(control, &Hyperlink::URLChanged, control, [this] { raiseURLChanged(); });
    QObject::connect(control, &Hyperlink::propertyChanged, control, [this](std::int32_t dispId) {
        if (site && site->OnPropertyChanged != nullptr)
            site->OnPropertyChanged(site->context, dispId);
    });
    ModuleLocks::objectCreated();
}

HyperlinkDispatch::~HyperlinkDispatch() {
    // A design host may have parented the face and deleted it with its window.
    delete control.data();
    ModuleLocks::objectDestroyed();
}

void HyperlinkDispatch::raiseURLChanged() {
    // A sink may disconnect itself while handling the event.
    const std::vector<Sink> receivers = sinks;
    for (const Sink& entry : receivers)
        entry.sink.Invoke(entry.sink.context, ZL_DISPID_URLChanged);
}

ZlResult HyperlinkDispatch::invoke(std::int32_t dispId, std::int32_t flags, ZlVariant* args,
                                   std::int32_t count, ZlVariant* result) {
    const ZlMemberInfo* member = HyperlinkTypeInfo::byDispId(dispId);
    if (member == nullptr || member->kind == ZL_MEMBER_EVENT)
        return ZL_E_MEMBERNOTFOUND;
    if (!control)
        return ZL_E_FAIL;
    if (member->kind != ZL_MEMBER_METHOD)
        return invokeProperty(*member, flags, args, count, result);
    if ((flags & ZL_DISPATCH_METHOD) == 0)
        return ZL_E_MEMBERNOTFOUND;

    switch (dispId) {
    case ZL_DISPID_URLFormat: {
        if (count != 1)
            return ZL_E_BADPARAMCOUNT;
        QTextEdit* box = objectOf<QTextEdit>(args[0]);
        if (box == nullptr)
            return ZL_E_TYPEMISMATCH;
        return toResult(control->URLFormat(box));
    }
    case ZL_DISPID_RichWordOver: {
        if (count != 4)
            return ZL_E_BADPARAMCOUNT;
        QWidget* window = objectOf<QWidget>(args[0]);
        QTextEdit* box = objectOf<QTextEdit>(args[1]);
        auto x = floatOf(args[2]);
        auto y = floatOf(args[3]);
        if (window == nullptr || box == nullptr || !x || !y)
            return ZL_E_TYPEMISMATCH;
        const ZlResult outcome = toResult(control->RichWordOver(window, box, *x, *y));
        writeBack(args[2], *x);
        writeBack(args[3], *y);
        return outcome;
    }
    case ZL_DISPID_URLLaunch: {
        if (count != 0)
            return ZL_E_BADPARAMCOUNT;
        const auto code = control->URLLaunch();
        if (code && result != nullptr) {
            *result = int32Variant(*code);
        }
        return ZL_S_OK;
    }
    default:
        return ZL_E_MEMBERNOTFOUND;
    }
}

ZlResult HyperlinkDispatch::invokeProperty(const ZlMemberInfo& member, std::int32_t flags,
                                           ZlVariant* args, std::int32_t count, ZlVariant* result) {
    if ((flags & ZL_DISPATCH_PROPERTYPUT) != 0) {
        if (member.kind != ZL_MEMBER_PROPERTY_READWRITE)
            return ZL_E_MEMBERNOTFOUND;
        if (count != 1)
            return ZL_E_BADPARAMCOUNT;
        if (member.dispId == ZL_DISPID_URLColour) {
            const auto colour = int32Of(args[0]);
            if (!colour)
                return ZL_E_TYPEMISMATCH;
            control->setURLColour(*colour);
            return ZL_S_OK;
        }
        const auto flag = booleanOf(args[0]);
        if (!flag)
            return ZL_E_TYPEMISMATCH;
        if (member.dispId == ZL_DISPID_URLBold)
            control->setURLBold(*flag);
        else if (member.dispId == ZL_DISPID_URLItalic)
            control->setURLItalic(*flag);
        else
            control->setURLUnderline(*flag);
        return ZL_S_OK;
    }
    // The default member may be read as a method call too, as late binding does.
    if ((flags & (ZL_DISPATCH_PROPERTYGET | ZL_DISPATCH_METHOD)) == 0)
        return ZL_E_MEMBERNOTFOUND;
    if (count != 0)
        return ZL_E_BADPARAMCOUNT;
    if (result == nullptr)
        return ZL_S_OK;
    switch (member.dispId) {
    case ZL_DISPID_URL:
        *result = textVariant(control->URL());
        return result->type == ZL_VT_STRING ? ZL_S_OK : ZL_E_FAIL;
    case ZL_DISPID_URLColour:
        *result = int32Variant(control->URLColour());
        return ZL_S_OK;
    default: {
        const bool flag = member.dispId == ZL_DISPID_URLBold     ? control->URLBold()
                          : member.dispId == ZL_DISPID_URLItalic ? control->URLItalic()
                                                                 : control->URLUnderline();
        *result = booleanVariant(flag);
        return ZL_S_OK;
    }
    }
}

} // namespace

ZlDispatch* createHyperlinkDispatch() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return &(new HyperlinkDispatch)->handle.base;
}

} // namespace zelmora::hyperlink
