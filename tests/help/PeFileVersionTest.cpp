// The PE version reader on small PE images the test builds: one section
// holding a resource tree with a version resource.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "help/platform/PeFileVersion.h"

namespace zelmora::help {
namespace {

struct ImageOptions {
    bool pe32Plus = false;
    std::uint32_t fileVersionMS = 0x0004004A;
    std::uint32_t fileVersionLS = 0x21FE0000;
    std::uint16_t resourceType = 16;
    std::uint32_t fixedSignature = 0xFEEF04BD;
    std::uint32_t dataSize = 0; // 0: the real size
};

class ImageWriter {
public:
    explicit ImageWriter(std::size_t size) : bytes(size, 0) {}
    void u16(std::size_t at, std::uint16_t value) {
        bytes.at(at) = static_cast<std::uint8_t>(value);
        bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    void u32(std::size_t at, std::uint32_t value) {
        u16(at, static_cast<std::uint16_t>(value));
        u16(at + 2, static_cast<std::uint16_t>(value >> 16));
    }
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> buildImage(const ImageOptions& options) {
    constexpr std::size_t kPe = 0x40;
    constexpr std::size_t kRaw = 0x200;
    constexpr std::uint32_t kRva = 0x1000;
    ImageWriter image(0x400);
    image.u16(0, 0x5A4D);
    image.u32(0x3C, kPe);
    image.u32(kPe, 0x00004550);
    const std::size_t coff = kPe + 4;
    image.u16(coff, options.pe32Plus ? 0x8664 : 0x014C);
    image.u16(coff + 2, 1);
    const std::uint16_t optionalSize = options.pe32Plus ? 240 : 224;
    image.u16(coff + 16, optionalSize);
    const std::size_t optional = coff + 20;
    image.u16(optional, options.pe32Plus ? 0x20B : 0x10B);
    const std::size_t directories = optional + (options.pe32Plus ? 112 : 96);
    image.u32(directories - 4, 16);
    image.u32(directories + 16, kRva);
    image.u32(directories + 20, 0x200);

    const std::size_t section = optional + optionalSize;
    const char name[] = ".rsrc";
    std::copy(name, name + 5, image.bytes.begin() + static_cast<long>(section));
    image.u32(section + 8, 0x200);
    image.u32(section + 12, kRva);
    image.u32(section + 16, 0x200);
    image.u32(section + 20, kRaw);

    // Type, name and language directories, then the data entry.
    image.u16(kRaw + 14, 1);
    image.u32(kRaw + 16, options.resourceType);
    image.u32(kRaw + 20, 0x80000000u | 0x18);
    image.u16(kRaw + 0x18 + 14, 1);
    image.u32(kRaw + 0x18 + 16, 1);
    image.u32(kRaw + 0x18 + 20, 0x80000000u | 0x30);
    image.u16(kRaw + 0x30 + 14, 1);
    image.u32(kRaw + 0x30 + 16, 0x409);
    image.u32(kRaw + 0x30 + 20, 0x48);
    const std::uint32_t versionSize = 40 + 52;
    image.u32(kRaw + 0x48, kRva + 0x58);
    image.u32(kRaw + 0x48 + 4, options.dataSize ? options.dataSize : versionSize);

    const std::size_t info = kRaw + 0x58;
    image.u16(info, versionSize);
    image.u16(info + 2, 52);
    const char key[] = "VS_VERSION_INFO";
    for (std::size_t i = 0; i < sizeof key; ++i) {
        image.u16(info + 6 + 2 * i, static_cast<std::uint16_t>(key[i]));
    }
    const std::size_t fixed = info + 40;
    image.u32(fixed, options.fixedSignature);
    image.u32(fixed + 4, 0x00010000);
    image.u32(fixed + 8, options.fileVersionMS);
    image.u32(fixed + 12, options.fileVersionLS);
    image.u32(fixed + 16, 0x00050000); // product version, not read
    return image.bytes;
}

class PeFileVersionTest : public ::testing::Test {
protected:
    std::string writeFile(const std::vector<std::uint8_t>& bytes) {
        const QString path = folder.filePath(QStringLiteral("module.ocx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }
    QTemporaryDir folder;
    PeFileVersion reader;
};

TEST_F(PeFileVersionTest, ReadsTheFileVersionOfBothImageKinds) {
    for (const bool pe32Plus : {false, true}) {
        ImageOptions options;
        options.pe32Plus = pe32Plus;
        options.fileVersionMS = 0x00050032; // 5.50
        options.fileVersionLS = 0x0EF10514; // 3825.1300
        const auto version = reader.FixedFileInfo(writeFile(buildImage(options)));
        ASSERT_TRUE(version) << (pe32Plus ? "PE32+" : "PE32");
        EXPECT_EQ(version->fileVersionMS, 0x00050032u);
        EXPECT_EQ(version->fileVersionLS, 0x0EF10514u);
    }
}

TEST_F(PeFileVersionTest, FilesWithoutVersionGiveNone) {
    EXPECT_FALSE(reader.FixedFileInfo(folder.filePath(QStringLiteral("absent.ocx")).toStdString()));
    const std::string text = "just some text, not a program\n";
    EXPECT_FALSE(reader.FixedFileInfo(writeFile({text.begin(), text.end()})));
    EXPECT_FALSE(reader.FixedFileInfo(writeFile({})));
}

struct DamagedImageCase {
    const char* name;
    ImageOptions options;
    std::size_t keepBytes; // 0: all
};

class DamagedImageTest : public PeFileVersionTest,
                         public ::testing::WithParamInterface<DamagedImageCase> {};

TEST_P(DamagedImageTest, GivesNoVersion) {
    auto bytes = buildImage(GetParam().options);
    if (GetParam().keepBytes) {
        bytes.resize(GetParam().keepBytes);
    }
    EXPECT_FALSE(PeFileVersion::fromImage(bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Images, DamagedImageTest,
    ::testing::Values(
        DamagedImageCase{"NoVersionResource", ImageOptions{.resourceType = 3}, 0},
        DamagedImageCase{"WrongFixedSignature", ImageOptions{.fixedSignature = 0x12345678}, 0},
        DamagedImageCase{"VersionLargerThanAllowed", ImageOptions{.dataSize = 64001}, 0},
        DamagedImageCase{"VersionBeyondTheFile", ImageOptions{.dataSize = 0x300}, 0},
        DamagedImageCase{"CutInTheHeaders", ImageOptions{}, 0x100},
        DamagedImageCase{"CutInTheResources", ImageOptions{}, 0x240},
        DamagedImageCase{"CutInTheFixedBlock", ImageOptions{}, 0x290}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::help
