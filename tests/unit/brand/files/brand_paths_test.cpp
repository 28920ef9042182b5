// A brand's file names read alike on every system: the same name in every spelling of it, and a
// name one system would read otherwise refused on both.
#include "brand/files/brand_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row is a label, an input, the expected verdict and the expected text.
struct NameCase {
    const char* name;
    std::string given;
    NameProblem problem;
    // For the NAME_OUTSIDE and NAME_EMPTY rows, the part is expected to be empty.
    std::string normal;  // or, for a problem, the part at fault
};

class BrandName : public testing::TestWithParam<NameCase> {};

TEST_P(BrandName, ReadsAlikeOnEverySystem)
{
    // Both outputs start empty, so whichever one NormalBrandName leaves unwritten compares as "".
    std::string normal, part;
    const NameCase& c = GetParam();
    EXPECT_EQ(c.problem, NormalBrandName(c.given, &normal, &part));
    // A fine name is judged by its normal form; a refused name by the part that was blamed.
    EXPECT_EQ(c.normal, c.problem == NAME_FINE ? normal : part);
}

// Tests are named from each row's `name`, so labels must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, BrandName,
    testing::Values(
        NameCase{"Plain", "art/logo.png", NAME_FINE, "art/logo.png"},
        NameCase{"DotsAndDoubledSeparators", "./art//./logo.png", NAME_FINE, "art/logo.png"},
        NameCase{"BackslashesAsWindowsWritesThem", "art\\sub\\logo.png", NAME_FINE, "art/sub/logo.png"},
        NameCase{"DotDotThatStaysInside", "art/../art/logo.png", NAME_FINE, "art/logo.png"},
        NameCase{"JapaneseNames", "画像/ロゴ.png", NAME_FINE, "画像/ロゴ.png"},
        NameCase{"DotDotThatLeadsOut", "art/../../x.png", NAME_OUTSIDE, ""},
        NameCase{"Absolute", "/etc/passwd", NAME_OUTSIDE, ""},
        NameCase{"WindowsAbsolute", "C:\\x.png", NAME_OUTSIDE, ""},
        NameCase{"DriveRelative", "C:x.png", NAME_OUTSIDE, ""},
        NameCase{"Network", "\\\\server\\share\\x.png", NAME_OUTSIDE, ""},
        NameCase{"Nul", std::string("art/ok.png\0evil", 15), NAME_CONTROL, "U+0000"},
        NameCase{"Escape", "art/\x1b[2J.png", NAME_CONTROL, "U+001B"},
        NameCase{"Stream", "art/ok.png:evil", NAME_RESERVED_CHAR, "ok.png:evil"},
        NameCase{"Wildcard", "art/*.png", NAME_RESERVED_CHAR, "*.png"},
        NameCase{"TrailingDot", "art/ok.png.", NAME_TRAILING, "ok.png."},
        NameCase{"TrailingSpace", "art /ok.png", NAME_TRAILING, "art "},
        NameCase{"DeviceWithExtension", "art/nul.png", NAME_DEVICE, "nul.png"},
        NameCase{"DeviceInUpperCase", "COM1", NAME_DEVICE, "COM1"},
        NameCase{"NotADevice", "art/com10.png", NAME_FINE, "art/com10.png"},
        NameCase{"Nothing", "", NAME_EMPTY, ""},
        NameCase{"OnlyDots", "./.", NAME_EMPTY, ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
