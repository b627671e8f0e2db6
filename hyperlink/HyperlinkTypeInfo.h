/*
 * HyperlinkTypeInfo.h - the type information of _Hyperlink and __Hyperlink: each
 * member's name, dispatch id, kind and help string, in interface order.
 *
 * The dispatch object answers GetIDOfName and GetMemberInfo from this table, so a
 * host can bind by name once and call by id afterwards.
 */
#pragma once

#include "hyperlink/ControlAbi.h"

#include <cstdint>
#include <span>

namespace zelmora::hyperlink {

namespace HyperlinkTypeInfo {

std::span<const ZlMemberInfo> members();
const ZlMemberInfo* byName(const char* name);
const ZlMemberInfo* byDispId(std::int32_t dispId);

} // namespace HyperlinkTypeInfo

} // namespace zelmora::hyperlink
