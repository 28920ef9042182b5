// The checks a brand's conversion and a brand.res checked again share.
#include "brand/convert/part_checks.h"

#include <algorithm>
#include <utility>

#include "artwork/layout.h"
#include "brand/files/brand_paths.h"
#include "brand/folder/brand_schema.h"

std::string SizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string RectText(int l, int t, int r, int b)
{
    return "(" + std::to_string(l) + ", " + std::to_string(t) + ")-(" + std::to_string(r) + ", " +
           std::to_string(b) + ")";
}

Phrase ButtonTitle(int picture)
{
    switch (picture) {
    case PICTURE_BTN_CANCEL: return Say(MSG_BUTTON_CANCEL);
    case PICTURE_BTN_START_NOW: return Say(MSG_BUTTON_START_NOW);
    default: return Say(MSG_BUTTON_CUSTOM);
    }
}

// Each button becomes a rectangle at its role's origin, with its own size. Three passes follow:
// leaving the screen, overlapping another button, and covering the dot strip. No pass stops early,
// so one button can add several errors.
void CheckButtonPlaces(const std::vector<ButtonPlace>& buttons, Problems* problems)
{
    struct Rect {
        int picture;
        int l, t, r, b;
        bool changed;
    };
    // Rows are indexed by picture - PICTURE_BTN_CANCEL, so the three button pictures must follow
    // each other as Cancel, Start Now, Custom, and every `picture` must be one of them.
    static const int ORIGINS[3][2] = {{CANCEL_LEFT, CANCEL_TOP}, {START_NOW_LEFT, START_NOW_TOP},
                                      {CUSTOM_LEFT, CUSTOM_TOP}};
    std::vector<Rect> rects;
    for (const ButtonPlace& b : buttons) {
        const int* origin = ORIGINS[b.picture - PICTURE_BTN_CANCEL];
        rects.push_back({b.picture, origin[0], origin[1], origin[0] + b.width, origin[1] + b.height, b.changed});
    }
    // The name a button's messages use is the first button with that picture. The empty Phrase is
    // only reached for a picture no button has.
    auto where = [&](int p) -> Phrase {
        for (const ButtonPlace& b : buttons)
            if (b.picture == p) return b.where;
        return Phrase();
    };
    for (const Rect& r : rects) {
        // Right and bottom are excluded, so a button whose left plus width equals SCREEN_WIDTH
        // still fits.
        if (r.r <= SCREEN_WIDTH && r.b <= SCREEN_HEIGHT) continue;
        // Both phrases are built every time. `over` then uses one of them, or both when the button
        // leaves the screen on two sides.
        Phrase right = Say(MSG_OVER_RIGHT, {{"pixels", std::to_string(r.r - SCREEN_WIDTH)}});
        Phrase below = Say(MSG_OVER_BELOW, {{"pixels", std::to_string(r.b - SCREEN_HEIGHT)}});
        Phrase over = r.r > SCREEN_WIDTH && r.b > SCREEN_HEIGHT
                          ? Say(MSG_OVER_BOTH, {{"right", right}, {"below", below}})
                          : (r.r > SCREEN_WIDTH ? right : below);
        // "max" is the largest size that fits from the button's origin. On a 500-wide screen, a
        // 150-wide button at left 400 ends at 550: 50 over on the right, with at most 100 allowed.
        AddError(problems, MSG_BUTTON_OUTSIDE,
                 {{"file", where(r.picture)}, {"button", ButtonTitle(r.picture)},
                  {"size", SizeText(r.r - r.l, r.b - r.t)}, {"left", std::to_string(r.l)},
                  {"top", std::to_string(r.t)}, {"right", std::to_string(r.r)},
                  {"bottom", std::to_string(r.b)}, {"over", over},
                  {"client", SizeText(SCREEN_WIDTH, SCREEN_HEIGHT)},
                  {"max", SizeText(SCREEN_WIDTH - r.l, SCREEN_HEIGHT - r.t)}});
    }
    // The shared area is the smaller right minus the larger left, and the same for bottom and top.
    // Rectangles that only touch give 0, which is not an overlap.
    auto overlap = [](const Rect& a, int l, int t, int r, int b, int* w, int* h) {
        *w = std::min(a.r, r) - std::max(a.l, l);
        *h = std::min(a.b, b) - std::max(a.t, t);
        return *w > 0 && *h > 0;
    };
    // Each unordered pair is looked at once, so an overlapping pair gives one error, not two.
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            int w, h;
            if (!overlap(rects[i], rects[j].l, rects[j].t, rects[j].r, rects[j].b, &w, &h)) continue;
            // Blame the button the brand changed when the other one is the sample's.
            const Rect* blamed = &rects[j];
            const Rect* kept = &rects[i];
            // The later button of the pair is blamed. The roles swap only when the later one is
            // the sample's and the earlier one the brand's; when both or neither changed, the
            // later one stays blamed.
            if (!rects[j].changed && rects[i].changed) std::swap(blamed, kept);
            AddError(problems, MSG_BUTTON_OVERLAP,
                     {{"file", where(blamed->picture)}, {"button", ButtonTitle(blamed->picture)},
                      {"rect", RectText(blamed->l, blamed->t, blamed->r, blamed->b)},
                      {"other", ButtonTitle(kept->picture)},
                      {"other_rect", RectText(kept->l, kept->t, kept->r, kept->b)},
                      {"overlap", SizeText(w, h)}});
        }
    }
    for (const Rect& r : rects) {
        int w, h;
        // The strip is DOTS_WIDTH by DOTS_HEIGHT at its own corner. Any shared area with it is an
        // error for that button.
        if (!overlap(r, DOTS_LEFT, DOTS_TOP, DOTS_LEFT + DOTS_WIDTH, DOTS_TOP + DOTS_HEIGHT, &w, &h)) continue;
        AddError(problems, MSG_BUTTON_STRIP,
                 {{"file", where(r.picture)}, {"button", ButtonTitle(r.picture)},
                  {"rect", RectText(r.l, r.t, r.r, r.b)},
                  {"strip", RectText(DOTS_LEFT, DOTS_TOP, DOTS_LEFT + DOTS_WIDTH, DOTS_TOP + DOTS_HEIGHT)},
                  {"overlap", SizeText(w, h)}});
    }
}

void CheckOriginalFilename(const std::string& name, const std::string& file, const std::string& key,
                           Problems* problems)
{
    // A name of only spaces, tabs or line breaks counts as empty. Returning here keeps name.back()
    // below from meeting an empty string.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) {
        AddError(problems, MSG_TEXT_EMPTY, {{"file", file}, {"key", key}});
        return;
    }
    std::string bad;
    // Each reserved character found is listed once, in this list's order, with spaces between.
    // "a:b?" gives ": ?".
    for (char ch : std::string("\\/:*?\"<>|")) {
        if (name.find(ch) != std::string::npos) bad += (bad.empty() ? "" : " ") + std::string(1, ch);
    }
    Phrase why;
    std::string normal, part;
    // Only the first reason found is reported: reserved characters, then a trailing space or dot,
    // then a device name. The name gets at most one error.
    if (!bad.empty()) {
        why = Say(MSG_WHY_NAME_CHARS, {{"chars", bad}});
    } else if (name.back() == ' ' || name.back() == '.') {
        why = Say(MSG_WHY_NAME_END);
    } else if (NormalBrandName(name, &normal, &part) == NAME_DEVICE) {
        // Windows opens CON, NUL.exe and the like as devices, whatever follows the dot.
        why = Say(MSG_WHY_NAME_DEVICE, {{"name", part}});
    } else {
        // A name with none of these faults adds no error.
        return;
    }
    AddError(problems, MSG_ORIGINAL_FILENAME_BAD, {{"file", file}, {"key", key}, {"value", name}, {"why", why}});
}

Phrase IconLayoutReason(const IconLayout& layout)
{
    // Any problem not listed here, ICON_LAYOUT_FINE included, gets the "not an icon" reason.
    switch (layout.problem) {
    case ICON_COUNT:
        return Say(MSG_ICON_WHY_COUNT, {{"count", std::to_string(layout.count)},
                                             {"want", std::to_string(layout.want)}});
    case ICON_TRUNCATED: return Say(MSG_ICON_WHY_TRUNCATED);
    case ICON_FORMAT:
        return Say(MSG_ICON_WHY_FORMAT,
                        {{"number", std::to_string(layout.number)}, {"width", std::to_string(layout.width)},
                         {"height", std::to_string(layout.height)}, {"bits", std::to_string(layout.bits)},
                         {"size", std::to_string(layout.size)}, {"want_bits", std::to_string(layout.wantBits)}});
    case ICON_PLACE: return Say(MSG_ICON_WHY_PLACE, {{"number", std::to_string(layout.number)}});
    case ICON_BITMAP: return Say(MSG_ICON_WHY_BITMAP, {{"number", std::to_string(layout.number)}});
    case ICON_TRAILING: return Say(MSG_ICON_WHY_TRAILING);
    default: return Say(MSG_ICON_WHY_NOT_ICON);
    }
}

