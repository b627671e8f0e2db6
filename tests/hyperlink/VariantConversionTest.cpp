// Every kind of variant the C surface carries, turned into every kind of value
// the library and its hosts read from it, and back. The library's dispatch, the
// host's client and the host's property store all convert through these, so
// one table stands for all three.

#include "hyperlink/VariantConversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace zelmora::hyperlink::testing {
namespace {

// Lives as long as the test program, so a reference row can point at it.
float referencedFloat = 1.5f;

ZlVariant emptyVariant() {
    return ZlVariant{};
}

ZlVariant booleanWithValue(std::int16_t raw) {
    ZlVariant variant{};
    variant.type = ZL_VT_BOOL;
    variant.value.boolValue = raw;
    return variant;
}

ZlVariant referenceToNothing() {
    ZlVariant variant{};
    variant.type = ZL_VT_R4_REF;
    variant.value.r4Ref = nullptr;
    return variant;
}

struct FromVariantCase {
    const char* name;
    ZlVariant (*make)();
    std::optional<double> number;
    std::optional<bool> boolean;
    std::optional<std::int32_t> int32;
    std::optional<float> single;
    std::optional<PropertyValue> property;
    QVariant forHost; // invalid: nothing a host keeps
};

void PrintTo(const FromVariantCase& row, std::ostream* out) {
    *out << row.name;
}

class FromVariant : public ::testing::TestWithParam<FromVariantCase> {};

TEST_P(FromVariant, GivesEachTargetTheSameValue) {
    const FromVariantCase& row = GetParam();
    ZlVariant variant = row.make();

    EXPECT_EQ(numberOf(variant), row.number);
    EXPECT_EQ(booleanOf(variant), row.boolean);
    EXPECT_EQ(int32Of(variant), row.int32);
    EXPECT_EQ(floatOf(variant), row.single);
    EXPECT_EQ(toPropertyValue(variant), row.property);
    const QVariant forHost = toQVariant(variant);
    EXPECT_EQ(forHost.typeId(), row.forHost.typeId());
    EXPECT_EQ(forHost, row.forHost);

    if (variant.type == ZL_VT_STRING)
        std::free(variant.value.text.utf8);
}

using Property = std::optional<PropertyValue>;

INSTANTIATE_TEST_SUITE_P(
    Hyperlink, FromVariant,
    ::testing::Values(
        FromVariantCase{"Empty", emptyVariant, {}, {}, {}, {}, {}, QVariant()},
        FromVariantCase{"BooleanTrue", [] { return booleanVariant(true); }, -1.0, true, -1, -1.0f,
                        Property(true), QVariant(true)},
        FromVariantCase{"BooleanFalse", [] { return booleanVariant(false); }, 0.0, false, 0, 0.0f,
                        Property(false), QVariant(false)},
        // Any non-zero content is true, and true is -1 whatever the bits said.
        FromVariantCase{"BooleanWithOneForTrue", [] { return booleanWithValue(1); }, -1.0, true, -1,
                        -1.0f, Property(true), QVariant(true)},
        FromVariantCase{"Int16", [] { return int16Variant(-7); }, -7.0, true, -7, -7.0f,
                        Property(std::int16_t{-7}), QVariant::fromValue<qint16>(-7)},
        // A host keeps a 32-bit integer as an int, the kind the library reads it as.
        FromVariantCase{"Int32", [] { return int32Variant(0xFF0000); }, 16711680.0, true, 0xFF0000,
                        16711680.0f, Property(std::int32_t{0xFF0000}), QVariant(0xFF0000)},
        FromVariantCase{"Int32Zero", [] { return int32Variant(0); }, 0.0, false, 0, 0.0f,
                        Property(std::int32_t{0}), QVariant(0)},
        FromVariantCase{"LargestInt32BecomesTheNearestFloat",
                        [] { return int32Variant(2147483647); }, 2147483647.0, true, 2147483647,
                        2147483648.0f, Property(std::int32_t{2147483647}), QVariant(2147483647)},
        FromVariantCase{"FloatTieRoundsDownToEven", [] { return floatVariant(2.5f); }, 2.5, true, 2,
                        2.5f, Property(std::int32_t{2}), QVariant(2.5f)},
        FromVariantCase{"NegativeFloatTieRoundsToEven", [] { return floatVariant(-3.5f); }, -3.5,
                        true, -4, -3.5f, Property(std::int32_t{-4}), QVariant(-3.5f)},
        FromVariantCase{"FloatFractionIsTrueButRoundsToZero", [] { return floatVariant(0.25f); },
                        0.25, true, 0, 0.25f, Property(std::int32_t{0}), QVariant(0.25f)},
        FromVariantCase{"FloatBeyondInt32IsNoInteger", [] { return floatVariant(3.0e9f); }, 3.0e9,
                        true, std::nullopt, 3.0e9f, std::nullopt, QVariant(3.0e9f)},
        FromVariantCase{"FloatReference", [] { return floatReferenceVariant(referencedFloat); },
                        1.5, true, 2, 1.5f, Property(std::int32_t{2}), QVariant(1.5f)},
        FromVariantCase{
            "FloatReferenceToNothing", referenceToNothing, {}, {}, {}, {}, {}, QVariant()},
        FromVariantCase{"TextIsNoNumber",
                        [] { return textVariant(QStringLiteral("www.a.b")); },
                        {},
                        {},
                        {},
                        {},
                        {},
                        QVariant(QStringLiteral("www.a.b"))},
        FromVariantCase{"ObjectIsNoNumber",
                        [] { return objectVariant(nullptr); },
                        {},
                        {},
                        {},
                        {},
                        {},
                        QVariant()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct FromHostCase {
    const char* name;
    QVariant value;
    ZlVariantType type;
    double number;
};

void PrintTo(const FromHostCase& row, std::ostream* out) {
    *out << row.name;
}

class FromHostValue : public ::testing::TestWithParam<FromHostCase> {};

TEST_P(FromHostValue, KeepsItsKind) {
    const FromHostCase& row = GetParam();
    const auto variant = fromQVariant(row.value);
    ASSERT_TRUE(variant.has_value());
    EXPECT_EQ(variant->type, row.type);
    EXPECT_EQ(numberOf(*variant), row.number);
}

INSTANTIATE_TEST_SUITE_P(
    Hyperlink, FromHostValue,
    ::testing::Values(FromHostCase{"Boolean", QVariant(true), ZL_VT_BOOL, -1.0},
                      FromHostCase{"Int16", QVariant::fromValue<qint16>(-2), ZL_VT_I2, -2.0},
                      FromHostCase{"Int32", QVariant(0x123456), ZL_VT_I4, 1193046.0},
                      FromHostCase{"Float", QVariant(0.5f), ZL_VT_R4, 0.5}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct RefusedHostCase {
    const char* name;
    QVariant value;
};

void PrintTo(const RefusedHostCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedHostValue : public ::testing::TestWithParam<RefusedHostCase> {};

TEST_P(RefusedHostValue, IsNoVariant) {
    EXPECT_EQ(fromQVariant(GetParam().value), std::nullopt);
}

// A double would lose digits as a float, text needs an owner on the other side.
INSTANTIATE_TEST_SUITE_P(Hyperlink, RefusedHostValue,
                         ::testing::Values(RefusedHostCase{"Invalid", QVariant()},
                                           RefusedHostCase{"Double", QVariant(0.5)},
                                           RefusedHostCase{"Int64", QVariant(qint64{1})},
                                           RefusedHostCase{"Text", QVariant(QStringLiteral("1"))}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// What a host keeps of a variant is what it hands back later.
TEST(VariantConversion, EveryNumberAHostKeepsComesBackAsWritten) {
    for (const ZlVariant& written :
         {booleanVariant(true), int16Variant(-2), int32Variant(70000), floatVariant(-0.75f)}) {
        SCOPED_TRACE(written.type);
        const auto readBack = fromQVariant(toQVariant(written));
        ASSERT_TRUE(readBack.has_value());
        EXPECT_EQ(readBack->type, written.type);
        EXPECT_EQ(numberOf(*readBack), numberOf(written));
    }
}

TEST(VariantConversion, SavedSettingsKeepTheirKindOnTheSurface) {
    EXPECT_EQ(toVariant(PropertyValue(true)).type, ZL_VT_BOOL);
    EXPECT_EQ(toVariant(PropertyValue(true)).value.boolValue, -1);
    EXPECT_EQ(toVariant(PropertyValue(std::int16_t{-1})).type, ZL_VT_I2);
    EXPECT_EQ(toVariant(PropertyValue(std::int32_t{-1})).type, ZL_VT_I4);
    for (const PropertyValue& value :
         {PropertyValue(true), PropertyValue(std::int16_t{-1}), PropertyValue(std::int32_t{-1})}) {
        EXPECT_EQ(toPropertyValue(toVariant(value)), value);
        EXPECT_EQ(int32Of(value), -1);
    }
    EXPECT_EQ(int32Of(PropertyValue(false)), 0);
}

TEST(VariantConversion, TextIsCopiedWhole) {
    const QString text = QStringLiteral("http://a.b/\u00e9\u4e2d");
    ZlVariant variant = textVariant(text);
    ASSERT_EQ(variant.type, ZL_VT_STRING);
    EXPECT_EQ(variant.value.text.length, text.toUtf8().size());
    EXPECT_EQ(variant.value.text.utf8[variant.value.text.length], '\0');
    EXPECT_EQ(toQVariant(variant), QVariant(text));
    std::free(variant.value.text.utf8);
}

} // namespace
} // namespace zelmora::hyperlink::testing
