// The studio's own work after a change, natively, for scripts/benchmark-brand.sh: the brand
// converted as check converts it (the pure conversion), and the whole look the window takes
// (conversion, clips, icon, version texts) with the frame at a counter composed, as medians of
// a few rounds. Prints figures; checks nothing.
//
//   look_speed BRAND SAMPLE FONT_FOLDER [ROUNDS]
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "brand/output/brand_output.h"
#include "brand/studio/studio_look.h"

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: look_speed BRAND SAMPLE FONT_FOLDER [ROUNDS]\n");
        return 2;
    }
    ConvertOptions options;
    options.sampleDir = argv[2];
    options.fontRegular = std::string(argv[3]) + "/NotoSansCJK-Regular.ttc";
    options.fontBold = std::string(argv[3]) + "/NotoSansCJK-Bold.ttc";
    int rounds = argc > 4 ? atoi(argv[4]) : 9;
    std::vector<double> convert, look;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        Problems problems;
        Conversion conversion;
        ConvertBrand(argv[1], options, &problems, &conversion);
        convert.push_back(Seconds(start));
        start = std::chrono::steady_clock::now();
        StudioLook shown;
        LookAtBrand(argv[1], options, &shown);
        if (shown.conversion) PreviewFrame(*shown.conversion, 16);
        look.push_back(Seconds(start));
    }
    printf("%.3f %.3f\n", Median(convert), Median(look));
    return 0;
}
