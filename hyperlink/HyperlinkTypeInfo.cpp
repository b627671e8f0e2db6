#include "hyperlink/HyperlinkTypeInfo.h"

#include "hyperlink/HyperlinkIdentity.h"

#include <array>
#include <cstring>
#include <strings.h>

namespace zelmora::hyperlink {

namespace {

const std::array<ZlMemberInfo, 9> kMembers = {{
    {ZL_DISPID_URLFormat, ZL_MEMBER_METHOD, "URLFormat", ""},
    {ZL_DISPID_RichWordOver, ZL_MEMBER_METHOD, "RichWordOver",
     "Use in the RichTextBoxes Move event.  This method will set the MouseIcon property of the "
     "form to the pointing hand."},
    {ZL_DISPID_URL, ZL_MEMBER_PROPERTY_READONLY, "URL",
     "When the user moves the mouse cursor over a URL in a richtextbox, the URL property will be "
     "set to that URL.  The URLChanged event is then called."},
    {ZL_DISPID_URLBold, ZL_MEMBER_PROPERTY_READWRITE, "URLBold",
     "Determines whether the URLs will be bold before the URLFormat method is called."},
    {ZL_DISPID_URLItalic, ZL_MEMBER_PROPERTY_READWRITE, "URLItalic",
     "Determines whether the URLs will be italic before the URLFormat method is called."},
    {ZL_DISPID_URLUnderline, ZL_MEMBER_PROPERTY_READWRITE, "URLUnderline",
     "Determines whether the URLs will be underlined before the URLFormat method is called."},
    {ZL_DISPID_URLColour, ZL_MEMBER_PROPERTY_READWRITE, "URLColour",
     "Determines what the colour of the URLs before the URLFormat method is called."},
    {ZL_DISPID_URLLaunch, ZL_MEMBER_METHOD, "URLLaunch", ""},
    {ZL_DISPID_URLChanged, ZL_MEMBER_EVENT, "URLChanged", "Happens when the URL property chnages."},
}};

} // namespace

std::span<const ZlMemberInfo> HyperlinkTypeInfo::members() {
    return kMembers;
}

const ZlMemberInfo* HyperlinkTypeInfo::byName(const char* name) {
    if (name == nullptr)
        return nullptr;
    // Late-binding hosts look names up without regard to case.
    for (const ZlMemberInfo& member : kMembers) {
        if (strcasecmp(member.name, name) == 0)
            return &member;
    }
    return nullptr;
}

const ZlMemberInfo* HyperlinkTypeInfo::byDispId(std::int32_t dispId) {
    for (const ZlMemberInfo& member : kMembers) {
        if (member.dispId == dispId)
            return &member;
    }
    return nullptr;
}

} // namespace zelmora::hyperlink
