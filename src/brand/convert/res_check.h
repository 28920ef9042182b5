// A brand.res from a converted brand folder, checked again before apply puts it into a
// launcher: the folder comes from wherever the brand came from, so its brand.res is taken
// apart into the brand's parts, each part held to the rules a brand folder's conversion holds
// it to (the pictures' sizes and the buttons' places, the clips, the icon's images, the texts
// and the version texts), and the parts must give the very same brand.res again, as build
// writes it. A brand.res made by hand, or changed since, is refused with what is wrong.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "brand/messages/problems.h"

// Checks `res` (a .res file's bytes), named `shown` in messages; the errors go to `problems`.
// True when it has none.
bool CheckConvertedRes(const uint8_t* res, size_t size, const std::string& shown, Problems* problems);
