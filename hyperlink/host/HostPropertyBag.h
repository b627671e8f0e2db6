/*
 * HostPropertyBag.h - a host's saved-property store for one control, offered to
 * the control through the C ZlPropertyBag surface.
 *
 * Values are kept under their keys as QVariants of bool, qint16, qint32 or
 * float, converted to and from variants as VariantConversion.h says, so each
 * reads back as the kind it was written as. A write whose value equals its
 * default drops the key, and a read of a missing key answers the default, so a
 * control saved with default settings leaves nothing. Values compare as
 * numbers, a Boolean true being -1.
 */
#pragma once

#include "hyperlink/ControlAbi.h"

#include <QString>
#include <QVariantMap>

namespace zelmora::hyperlink {

class HostPropertyBag {
public:
    HostPropertyBag();
    HostPropertyBag(const HostPropertyBag&) = delete;
    HostPropertyBag& operator=(const HostPropertyBag&) = delete;

    const ZlPropertyBag* abi() const { return &abi_; }
    const QVariantMap& values() const { return values_; }
    void setValues(const QVariantMap& values) { values_ = values; }

private:
    static ZlResult read(void* context, const char* key, ZlVariant* value,
                         const ZlVariant* defaultValue);
    static ZlResult write(void* context, const char* key, const ZlVariant* value,
                          const ZlVariant* defaultValue);

    QVariantMap values_;
    ZlPropertyBag abi_;
};

} // namespace zelmora::hyperlink
