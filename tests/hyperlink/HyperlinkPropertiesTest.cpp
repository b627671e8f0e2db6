/*
 * Tests the control's four settings on the class itself, without the library's C surface. Setters
 * are watched through the propertyChanged signal; saving and loading go through an in-memory bag
 * that carries the values from one control to another. The difference to keep in mind is that
 * InitProperties notifies the host as setters do, while ReadProperties changes the settings
 * silently.
 */
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/PropertyBag.h"
#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zelmora::hyperlink::testing {
namespace {

struct SetterCase {
    const char* name;
    // Makes one change; applied then tells whether it has taken effect. The two are kept apart so
    // that the test can ask the question from inside the notification.
    std::function<void(Hyperlink&)> set;
    std::function<bool(const Hyperlink&)> applied;
    std::int32_t dispId;
};

void PrintTo(const SetterCase& row, std::ostream* out) {
    *out << row.name;
}

class Setters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(Setters, StoreTheValueThenNotifyTheHost) {
    const SetterCase& row = GetParam();
    ControlWithFakes fixture;
    std::vector<std::int32_t> notified;
    bool appliedWhenNotified = false;
    QObject::connect(fixture.control.get(), &Hyperlink::propertyChanged, fixture.control.get(),
                     [&](std::int32_t dispId) {
                         notified.push_back(dispId);
                         // Evaluated while the signal is being delivered: a setter that notified
                         // first and stored afterwards would leave this false, and a host reading
                         // the property from its handler would get the old value.
                         appliedWhenNotified = row.applied(*fixture.control);
                     });

    row.set(*fixture.control);

    // Exactly one notification is allowed, so a setter that signals twice fails as well.
    EXPECT_EQ(notified, std::vector<std::int32_t>{row.dispId});
    EXPECT_TRUE(appliedWhenNotified);
}

// The first four rows move a setting away from its default. The last sets bold to false on a fresh
// control, where it is false already, and still expects the signal: setters do not compare with
// the old value.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, Setters,
    ::testing::Values(
        SetterCase{"URLBold", [](Hyperlink& h) { h.setURLBold(true); },
                   [](const Hyperlink& h) { return h.URLBold(); }, ZL_DISPID_URLBold},
        SetterCase{"URLItalic", [](Hyperlink& h) { h.setURLItalic(true); },
                   [](const Hyperlink& h) { return h.URLItalic(); }, ZL_DISPID_URLItalic},
        SetterCase{"URLUnderline", [](Hyperlink& h) { h.setURLUnderline(false); },
                   [](const Hyperlink& h) { return !h.URLUnderline(); }, ZL_DISPID_URLUnderline},
        SetterCase{"URLColour", [](Hyperlink& h) { h.setURLColour(0x00FF00); },
                   [](const Hyperlink& h) { return h.URLColour() == 0x00FF00; },
                   ZL_DISPID_URLColour},
        SetterCase{"SameValueNotifiesToo", [](Hyperlink& h) { h.setURLBold(false); },
                   [](const Hyperlink& h) { return !h.URLBold(); }, ZL_DISPID_URLBold}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A store that keeps what it is given and can be told to fail.
class MemoryBag final : public PropertyBag {
public:
    // A missing key is no failure: the caller gets its default and true. Only failReads makes this
    // return false, and value is then left as it was.
    bool read(const char* key, PropertyValue& value, const PropertyValue& defaultValue) override {
        if (failReads)
            return false;
        const auto found = stored.find(key);
        value = found == stored.end() ? defaultValue : found->second;
        return true;
    }
    // The default is ignored, so a value equal to it is kept too, unlike in HostPropertyBag. That
    // lets a test see every key the control writes.
    bool write(const char* key, const PropertyValue& value, const PropertyValue&) override {
        if (failWrites)
            return false;
        stored[key] = value;
        return true;
    }
    std::map<std::string, PropertyValue> stored;
    bool failReads = false;
    bool failWrites = false;
};

TEST(HyperlinkProperties, FirstInitialisationSetsTheDefaultsThroughTheSetters) {
    ControlWithFakes fixture;
    // Bold and underline are moved off their defaults before listening starts, so the reset has
    // something to undo and these two signals are not counted.
    fixture.control->setURLBold(true);
    fixture.control->setURLUnderline(false);
    std::vector<std::int32_t> notified;
    QObject::connect(fixture.control.get(), &Hyperlink::propertyChanged, fixture.control.get(),
                     [&](std::int32_t dispId) { notified.push_back(dispId); });

    fixture.control->InitProperties();

    EXPECT_FALSE(fixture.control->URLBold());
    EXPECT_FALSE(fixture.control->URLItalic());
    EXPECT_TRUE(fixture.control->URLUnderline());
    EXPECT_EQ(fixture.control->URLColour(), 0xFF0000);
    // The order of the four calls is part of the expectation: bold, italic, underline, colour.
    EXPECT_EQ(notified, (std::vector<std::int32_t>{ZL_DISPID_URLBold, ZL_DISPID_URLItalic,
                                                   ZL_DISPID_URLUnderline, ZL_DISPID_URLColour}));
}

TEST(HyperlinkProperties, WritesEachKeyWithItsSavedTypeAndReadsWithoutNotifying) {
    ControlWithFakes writer;
    writer.control->setURLBold(true);
    writer.control->setURLUnderline(false);
    writer.control->setURLColour(0x123456);
    MemoryBag bag;
    ASSERT_EQ(writer.control->WriteProperties(bag), HyperlinkFailure::None);
    EXPECT_EQ(bag.stored.at("URLBold"), PropertyValue(true));
    EXPECT_EQ(bag.stored.at("URLItalic"), PropertyValue(false));
    // Underline is saved as a 16-bit integer, unlike bold and italic, which stay Boolean. Saved
    // bags depend on these types, so changing one would affect data already stored.
    EXPECT_EQ(bag.stored.at("URLUnderline"), PropertyValue(std::int16_t{0}));
    EXPECT_EQ(bag.stored.at("URLColour"), PropertyValue(std::int32_t{0x123456}));

    ControlWithFakes reader;
    int notifications = 0;
    QObject::connect(reader.control.get(), &Hyperlink::propertyChanged, reader.control.get(),
                     [&] { ++notifications; });
    ASSERT_EQ(reader.control->ReadProperties(bag), HyperlinkFailure::None);

    EXPECT_TRUE(reader.control->URLBold());
    EXPECT_FALSE(reader.control->URLItalic());
    EXPECT_FALSE(reader.control->URLUnderline());
    EXPECT_EQ(reader.control->URLColour(), 0x123456);
    // Loading bypasses the notifying setters, so the host is not told of changes that it supplied
    // itself.
    EXPECT_EQ(notifications, 0);
}

TEST(HyperlinkProperties, UnderlineReadsTrueForAnyNonZeroSavedValue) {
    ControlWithFakes fixture;
    MemoryBag bag;
    // Uses 1 rather than -1, the number that true converts to, so a comparison with -1 alone would
    // not do.
    bag.stored["URLUnderline"] = std::int16_t{1};
    ASSERT_EQ(fixture.control->ReadProperties(bag), HyperlinkFailure::None);
    EXPECT_TRUE(fixture.control->URLUnderline());
}

TEST(HyperlinkProperties, StoreFailuresAndUnfitValuesAreReported) {
    ControlWithFakes fixture;
    MemoryBag failing;
    failing.failReads = true;
    failing.failWrites = true;
    EXPECT_EQ(fixture.control->ReadProperties(failing), HyperlinkFailure::StoreFailed);
    EXPECT_EQ(fixture.control->WriteProperties(failing), HyperlinkFailure::StoreFailed);

    MemoryBag tooWide;
    // 70000 does not fit the 16 bits of the saved underline, whose largest value is 32767. It must
    // be reported; cutting it down to 16 bits would give 4464, which would pass unnoticed as true.
    tooWide.stored["URLUnderline"] = std::int32_t{70000};
    EXPECT_EQ(fixture.control->ReadProperties(tooWide), HyperlinkFailure::TypeMismatch);
    EXPECT_TRUE(fixture.control->URLUnderline()) << "a failed read leaves the settings alone";
}

} // namespace
} // namespace zelmora::hyperlink::testing
