// The host's property store driven through its C surface, as a control
// library calls it: what it keeps of each kind of variant, what it drops as a
// default, and what it refuses.

#include "hyperlink/host/HostPropertyBag.h"
#include "hyperlink/VariantConversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelmora::hyperlink::testing {
namespace {

ZlResult write(HostPropertyBag& bag, const ZlVariant& value, const ZlVariant& defaultValue) {
    const ZlPropertyBag* abi = bag.abi();
    return abi->Write(abi->context, "URLColour", &value, &defaultValue);
}

ZlResult read(const HostPropertyBag& bag, ZlVariant& value, const ZlVariant& defaultValue) {
    const ZlPropertyBag* abi = bag.abi();
    return abi->Read(abi->context, "URLColour", &value, &defaultValue);
}

struct KeptCase {
    const char* name;
    ZlVariant written;
    QVariant kept;
};

void PrintTo(const KeptCase& row, std::ostream* out) {
    *out << row.name;
}

class KeptValue : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptValue, IsStoredAndReadBackAsWritten) {
    const KeptCase& row = GetParam();
    HostPropertyBag bag;
    const ZlVariant defaultValue = int32Variant(0xFF0000);

    ASSERT_EQ(write(bag, row.written, defaultValue), ZL_S_OK);
    const QVariant kept = bag.values().value(QStringLiteral("URLColour"));
    EXPECT_EQ(kept.typeId(), row.kept.typeId());
    EXPECT_EQ(kept, row.kept);

    ZlVariant readBack = defaultValue;
    ASSERT_EQ(read(bag, readBack, defaultValue), ZL_S_OK);
    EXPECT_EQ(readBack.type, row.written.type);
    EXPECT_EQ(numberOf(readBack), numberOf(row.written));
}

INSTANTIATE_TEST_SUITE_P(
    Hyperlink, KeptValue,
    ::testing::Values(KeptCase{"Boolean", booleanVariant(true), QVariant(true)},
                      KeptCase{"Int16", int16Variant(-1), QVariant::fromValue<qint16>(-1)},
                      KeptCase{"Int32", int32Variant(0x123456), QVariant(0x123456)},
                      KeptCase{"Float", floatVariant(255.5f), QVariant(255.5f)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct DefaultCase {
    const char* name;
    ZlVariant written;
    ZlVariant defaultValue;
};

void PrintTo(const DefaultCase& row, std::ostream* out) {
    *out << row.name;
}

class ValueEqualToItsDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(ValueEqualToItsDefault, IsDroppedAndReadsAsTheDefault) {
    const DefaultCase& row = GetParam();
    HostPropertyBag bag;
    bag.setValues({{QStringLiteral("URLColour"), QVariant(7)}});

    ASSERT_EQ(write(bag, row.written, row.defaultValue), ZL_S_OK);
    EXPECT_TRUE(bag.values().isEmpty());

    ZlVariant readBack{};
    ASSERT_EQ(read(bag, readBack, row.defaultValue), ZL_S_OK);
    EXPECT_EQ(readBack.type, row.defaultValue.type);
}

// Values compare as numbers, whatever kind each side is.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, ValueEqualToItsDefault,
    ::testing::Values(DefaultCase{"SameKind", int32Variant(5), int32Variant(5)},
                      DefaultCase{"Int16MinusOneAndTrue", int16Variant(-1), booleanVariant(true)},
                      DefaultCase{"FloatAndInt32", floatVariant(5.0f), int32Variant(5)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(HostPropertyBag, RefusesWhatIsNoNumber) {
    HostPropertyBag bag;
    const ZlVariant defaultValue = int32Variant(0);
    EXPECT_EQ(write(bag, objectVariant(nullptr), defaultValue), ZL_E_TYPEMISMATCH);
    EXPECT_EQ(write(bag, ZlVariant{}, defaultValue), ZL_E_TYPEMISMATCH);
    EXPECT_TRUE(bag.values().isEmpty());

    bag.setValues({{QStringLiteral("URLColour"), QVariant(QStringLiteral("blue"))}});
    ZlVariant readBack = defaultValue;
    EXPECT_EQ(read(bag, readBack, defaultValue), ZL_E_TYPEMISMATCH);
}

} // namespace
} // namespace zelmora::hyperlink::testing
