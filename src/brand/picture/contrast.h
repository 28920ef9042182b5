// How well text stands out from what lies beneath it: the contrast ratio of two colours as the
// web's accessibility guidelines define it (1:1 to 21:1), and its share over a text's box.
#pragma once
#include "brand/picture/font.h"
#include "brand/picture/picture.h"

// (L1 + 0.05) / (L2 + 0.05) of the colours' relative luminances, the lighter one above.
double ContrastRatio(Colour a, Colour b);

struct ContrastShare {
    int pixels = 0;     // pixels of the box on the picture
    int low = 0;        // of which give `ink` less than the ratio asked for
    double worst = 21;  // the lowest ratio found
};

// The pixels of `ground` inside `box` (clipped to the picture) measured against `ink`.
ContrastShare LowContrastShare(const Picture& ground, const TextBox& box, Colour ink,
                               double minRatio);
