#include "HostPropertyBag.h"

#include <optional>

namespace zelmora::hyperlink {

namespace {

std::optional<qint64> numberOf(const ZlVariant& variant) {
    switch (variant.type) {
    case ZL_VT_BOOL:
        return variant.value.boolValue != 0 ? -1 : 0;
    case ZL_VT_I2:
        return variant.value.i2;
    case ZL_VT_I4:
        return variant.value.i4;
    default:
        return std::nullopt;
    }
}

std::optional<QVariant> toQVariant(const ZlVariant& variant) {
    switch (variant.type) {
    case ZL_VT_BOOL:
        return QVariant(variant.value.boolValue != 0);
    case ZL_VT_I2:
        return QVariant::fromValue<qint16>(variant.value.i2);
    case ZL_VT_I4:
        return QVariant::fromValue<qint32>(variant.value.i4);
    default:
        return std::nullopt;
    }
}

std::optional<ZlVariant> fromQVariant(const QVariant& stored) {
    ZlVariant variant{};
    switch (stored.typeId()) {
    case QMetaType::Bool:
        variant.type = ZL_VT_BOOL;
        variant.value.boolValue = stored.toBool() ? -1 : 0;
        return variant;
    case QMetaType::Short:
        variant.type = ZL_VT_I2;
        variant.value.i2 = stored.value<qint16>();
        return variant;
    case QMetaType::Int:
        variant.type = ZL_VT_I4;
        variant.value.i4 = stored.toInt();
        return variant;
    default:
        return std::nullopt;
    }
}

} // namespace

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
    const auto number = numberOf(*value);
    const auto stored = toQVariant(*value);
    if (!number || !stored)
        return ZL_E_TYPEMISMATCH;
    if (defaultValue != nullptr && numberOf(*defaultValue) == number) {
        values.remove(name);
        return ZL_S_OK;
    }
    values.insert(name, *stored);
    return ZL_S_OK;
}

} // namespace zelmora::hyperlink
