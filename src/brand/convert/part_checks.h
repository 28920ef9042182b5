// Checks of a brand's converted parts that a brand folder's conversion and a brand.res checked
// again (apply of a converted brand) share: where the buttons stand, and why an icon file is not
// the launcher's.
#pragma once
#include <string>
#include <vector>

#include "brand/icon/icon.h"
#include "brand/messages/problems.h"

// "500 x 300"
std::string SizeText(int width, int height);

// A button picture as the launcher places it: at its role's top-left corner, its own size.
struct ButtonPlace {
    int picture;          // PICTURE_BTN_CANCEL, PICTURE_BTN_START_NOW or PICTURE_BTN_CUSTOM
    int width, height;
    Phrase where;         // what the messages name it by
    bool changed;         // the brand's own: blamed rather than the sample's when two overlap
};

// No button may leave the 500 x 300 picture, overlap another, or cover the dot strip: an error
// for each that does.
void CheckButtonPlaces(const std::vector<ButtonPlace>& buttons, Problems* problems);

// Why an icon file is not the launcher's icon, as CheckIconLayout found it.
Phrase IconLayoutReason(const IconLayout& layout);
