#include "hyperlink/host/HostPropertyBag.h"

#include "hyperlink/VariantConversion.h"

namespace zelmora::hyperlink {

HostPropertyBag::HostPropertyBag() : abi_{this, &HostPropertyBag::read, &HostPropertyBag::write} {}

ZlResult HostPropertyBag::read(void* context, const char* key, ZlVariant* value,
                               const ZlVariant* defaultValue) {
    if (key == nullptr || value == nullptr || defaultValue == nullptr)
        return ZL_E_INVALIDARG;
    const auto& values = static_cast<HostPropertyBag*>(context)->values_;
    const auto found = values.constFind(QString::fromUtf8(key));
    if (found == values.constEnd()) {
        *value = *defaultValue;
        return ZL_S_OK;
    }
    const auto converted = fromQVariant(found.value());
    if (!converted)
        return ZL_E_TYPEMISMATCH;
    *value = *converted;
    return ZL_S_OK;
}

ZlResult HostPropertyBag::write(void* context, const char* key, const ZlVariant* value,
                                const ZlVariant* defaultValue) {
    if (key == nullptr || value == nullptr)
        return ZL_E_INVALIDARG;
    auto& values = static_cast<HostPropertyBag*>(context)->values_;
    const QString name = QString::fromUtf8(key);
    // Numbers only, which are all a control saves; a reference to a float is
    // kept as the float.
    const auto number = numberOf(*value);
    if (!number)
        return ZL_E_TYPEMISMATCH;
    if (defaultValue != nullptr && numberOf(*defaultValue) == number) {
        values.remove(name);
        return ZL_S_OK;
    }
    values.insert(name, toQVariant(*value));
    return ZL_S_OK;
}

} // namespace zelmora::hyperlink
