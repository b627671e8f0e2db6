/*
 * PropertyBag.h - the saved-property store a host hands to the control when it
 * loads or saves the window that contains it.
 *
 * The control reads each key with its default and writes each key with its
 * default; the store decides that a value equal to its default is not kept, and
 * answers a missing key with the default. Values are the three kinds the control
 * saves: Boolean, 16-bit and 32-bit integers.
 */
#pragma once

#include <cstdint>
#include <variant>

namespace zelmora::hyperlink {

using PropertyValue = std::variant<bool, std::int16_t, std::int32_t>;

class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // False when the store fails; value is then left as it was.
    virtual bool read(const char* key, PropertyValue& value, const PropertyValue& defaultValue) = 0;
    virtual bool write(const char* key, const PropertyValue& value,
                       const PropertyValue& defaultValue) = 0;
};

} // namespace zelmora::hyperlink
