/*
 * VariantConversion.h - the one set of conversions between the C surface's
 * ZlVariant and the values either side works with: numbers, Booleans and floats
 * for member arguments, PropertyValue for the control's saved settings, QVariant
 * for a host's results and property store.
 *
 * The library's dispatch, the host's client and the host's property store all
 * convert here, so a variant means the same on both sides of the C surface.
 * The rules are late binding's: every numeric variant (Boolean, 16- and 32-bit
 * integer, float, and the float a reference points at) converts to every
 * numeric target; a Boolean is -1 or 0 as a number and any non-zero number is
 * true; a float becomes an integer by rounding to the nearest, ties to even,
 * and is refused when the result does not fit. Text and objects are no
 * numbers, and an empty variant holds nothing. A refused conversion is an
 * empty optional, which the caller reports as a type mismatch.
 *
 * Header-only on purpose: a host converts exactly as the library does without
 * linking any of its code.
 */
#pragma once

#include "hyperlink/ControlAbi.h"
#include "hyperlink/PropertyBag.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace zelmora::hyperlink {

// The nearest 32-bit integer, ties to even; nothing for a value that is no
// number or lies outside the range.
inline std::optional<std::int32_t> roundToInt32(double value) {
    // nearbyint honours the default rounding mode, which rounds ties to even.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// Every number a variant can hold fits a double exactly, so comparisons and
// the narrower conversions below all start from here.
inline std::optional<double> numberOf(const ZlVariant& variant) {
    switch (variant.type) {
    case ZL_VT_BOOL:
        return variant.value.boolValue != 0 ? -1.0 : 0.0;
    case ZL_VT_I2:
        return variant.value.i2;
    case ZL_VT_I4:
        return variant.value.i4;
    case ZL_VT_R4:
        return variant.value.r4;
    case ZL_VT_R4_REF:
        if (variant.value.r4Ref == nullptr)
            return std::nullopt;
        return *variant.value.r4Ref;
    default:
        return std::nullopt;
    }
}

inline std::optional<bool> booleanOf(const ZlVariant& variant) {
    const auto number = numberOf(variant);
    if (!number)
        return std::nullopt;
    return *number != 0.0;
}

inline std::optional<std::int32_t> int32Of(const ZlVariant& variant) {
    const auto number = numberOf(variant);
    if (!number)
        return std::nullopt;
    return roundToInt32(*number);
}

inline std::optional<float> floatOf(const ZlVariant& variant) {
    const auto number = numberOf(variant);
    if (!number)
        return std::nullopt;
    return static_cast<float>(*number);
}

inline ZlVariant booleanVariant(bool value) {
    ZlVariant variant{};
    variant.type = ZL_VT_BOOL;
    variant.value.boolValue = value ? -1 : 0;
    return variant;
}

inline ZlVariant int16Variant(std::int16_t value) {
    ZlVariant variant{};
    variant.type = ZL_VT_I2;
    variant.value.i2 = value;
    return variant;
}

inline ZlVariant int32Variant(std::int32_t value) {
    ZlVariant variant{};
    variant.type = ZL_VT_I4;
    variant.value.i4 = value;
    return variant;
}

inline ZlVariant floatVariant(float value) {
    ZlVariant variant{};
    variant.type = ZL_VT_R4;
    variant.value.r4 = value;
    return variant;
}

// The callee reads the float and may write it back.
inline ZlVariant floatReferenceVariant(float& value) {
    ZlVariant variant{};
    variant.type = ZL_VT_R4_REF;
    variant.value.r4Ref = &value;
    return variant;
}

// Borrowed for one call; the callee keeps no hold on it.
inline ZlVariant objectVariant(QObject* object) {
    ZlVariant variant{};
    variant.type = ZL_VT_OBJECT;
    variant.value.object = object;
    return variant;
}

// Null unless the variant holds an object of class T.
template <typename T> T* objectOf(const ZlVariant& variant) {
    if (variant.type != ZL_VT_OBJECT || variant.value.object == nullptr)
        return nullptr;
    return qobject_cast<T*>(static_cast<QObject*>(variant.value.object));
}

// The variant owns a copy of the text made with malloc, which the library's
// ClearVariant frees; an empty variant when there is no memory for it.
inline ZlVariant textVariant(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const auto size = static_cast<std::size_t>(utf8.size());
    ZlVariant variant{};
    variant.type = ZL_VT_STRING;
    variant.value.text.utf8 = static_cast<char*>(std::malloc(size + 1));
    if (variant.value.text.utf8 == nullptr)
        return ZlVariant{};
    std::memcpy(variant.value.text.utf8, utf8.constData(), size + 1);
    variant.value.text.length = static_cast<std::int32_t>(utf8.size());
    return variant;
}

inline ZlVariant toVariant(const PropertyValue& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        return booleanVariant(*flag);
    if (const std::int16_t* small = std::get_if<std::int16_t>(&value))
        return int16Variant(*small);
    return int32Variant(std::get<std::int32_t>(value));
}

// A saved setting keeps the kind it was stored as; a float, which no setting
// is, becomes the widest of them, a 32-bit integer.
inline std::optional<PropertyValue> toPropertyValue(const ZlVariant& variant) {
    switch (variant.type) {
    case ZL_VT_BOOL:
        return PropertyValue(variant.value.boolValue != 0);
    case ZL_VT_I2:
        return PropertyValue(variant.value.i2);
    case ZL_VT_I4:
        return PropertyValue(variant.value.i4);
    default: {
        const auto number = int32Of(variant);
        if (!number)
            return std::nullopt;
        return PropertyValue(*number);
    }
    }
}

inline std::int32_t int32Of(const PropertyValue& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? -1 : 0;
    if (const std::int16_t* small = std::get_if<std::int16_t>(&value))
        return *small;
    return std::get<std::int32_t>(value);
}

// An invalid QVariant for a variant that holds nothing a host can keep (empty,
// an object, a reference to no float).
inline QVariant toQVariant(const ZlVariant& variant) {
    switch (variant.type) {
    case ZL_VT_BOOL:
        return QVariant(variant.value.boolValue != 0);
    case ZL_VT_I2:
        return QVariant::fromValue<qint16>(variant.value.i2);
    case ZL_VT_I4:
        return QVariant::fromValue<qint32>(variant.value.i4);
    case ZL_VT_R4:
    case ZL_VT_R4_REF:
        if (const auto number = floatOf(variant))
            return QVariant(*number);
        return {};
    case ZL_VT_STRING:
        return QVariant(QString::fromUtf8(variant.value.text.utf8, variant.value.text.length));
    default:
        return {};
    }
}

// The numeric kinds a variant can carry by value; text would need an owner
// on the receiving side, so it is refused like every other type.
inline std::optional<ZlVariant> fromQVariant(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return booleanVariant(value.toBool());
    case QMetaType::Short:
        return int16Variant(value.value<qint16>());
    case QMetaType::Int:
        return int32Variant(value.toInt());
    case QMetaType::Float:
        return floatVariant(value.toFloat());
    default:
        return std::nullopt;
    }
}

} // namespace zelmora::hyperlink
