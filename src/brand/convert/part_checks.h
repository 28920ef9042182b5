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
// "(372, 47)-(473, 80)"
std::string RectText(int l, int t, int r, int b);
// A button as the messages name it: "Cancel (中止)" and the like.
Phrase ButtonTitle(int picture);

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

// The original file name of the version block, as Explorer shows it: one file name that Windows
// allows (a device name, a character it keeps for itself or a trailing dot or space is an error
// naming `file` and `key`, as is an empty name).
void CheckOriginalFilename(const std::string& name, const std::string& file, const std::string& key,
                           Problems* problems);

// Why an icon file is not the launcher's icon, as CheckIconLayout found it.
Phrase IconLayoutReason(const IconLayout& layout);
