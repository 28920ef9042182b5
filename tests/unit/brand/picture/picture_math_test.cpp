// The arithmetic behind the pictures' bit-exact results: our correctly rounded sine (the
// Lanczos kernel and the pie slices of rounded corners), and Python's and C's roundings.
#include <gtest/gtest.h>

#include "brand/picture/picture_math.h"

namespace {

TEST(PictureMath, SineIsCorrectlyRounded)
{
    // Values whose correct rounding glibc's sin misses, and exact known ones.
    EXPECT_EQ(SinCorrectlyRounded(-2.6242524590921827), -0.49457015273171373);
    EXPECT_EQ(SinCorrectlyRounded(-6.0992537907321251), 0.18289617750896334);
    EXPECT_EQ(SinCorrectlyRounded(9.7402828130093173), -0.3102964434064744);
    EXPECT_EQ(SinCorrectlyRounded(0.5), 0.479425538604203);
    EXPECT_EQ(SinCorrectlyRounded(3.141592653589793), 1.2246467991473532e-16);
    EXPECT_EQ(CosCorrectlyRounded(1.5707963267948966), 6.123233995736766e-17);
    EXPECT_EQ(CosCorrectlyRounded(4.71238898038469), -1.8369701987210297e-16);
    EXPECT_EQ(SinCorrectlyRounded(0.0), 0.0);
}

TEST(PictureMath, RoundingsOfPythonAndC)
{
    const struct {
        double x;
        int64_t python, away, floor, ceil;
    } cases[] = {{2.5, 2, 3, 2, 3},     {3.5, 4, 4, 3, 4},        {-2.5, -2, -3, -3, -2},
                 {0.49999999999999994, 0, 0, 0, 1}, {-0.5, 0, -1, -1, 0}, {7.0, 7, 7, 7, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(PythonRound(c.x), c.python) << c.x;
        EXPECT_EQ(RoundHalfAway(c.x), c.away) << c.x;
        EXPECT_EQ(FloorToInt(c.x), c.floor) << c.x;
        EXPECT_EQ(CeilToInt(c.x), c.ceil) << c.x;
    }
    EXPECT_EQ(FloorDiv(-1, 2), -1);
    EXPECT_EQ(FloorDiv(7, 2), 3);
}

}  // namespace
