// A port of the filled shapes of Pillow 9.4's libImaging/Draw.c and ImageDraw.py: the ellipse
// is walked on a doubled integer grid, one quarter at a time; a pie slice clips the ellipse's
// rows against half-planes through its centre. Results match Pillow's pixel for pixel, which the
// rounded masks of drawn buttons depend on.
#include "brand/picture/shapes.h"

#include <math.h>
#include <stdlib.h>

#include "brand/picture/picture_math.h"

namespace {

const double PI = 3.141592653589793;

// Sets pixels x0..x1 of row y0, both ends included and in either order. The part off the picture
// is dropped, and a row outside the picture draws nothing.
void HLine(GreyPicture* g, int x0, int y0, int x1, uint8_t ink)
{
    if (y0 < 0 || y0 >= g->height) {
        return;
    }
    if (x0 > x1) {
        int t = x0;
        x0 = x1;
        x1 = t;
    }
    if (x0 < 0) {
        x0 = 0;
    } else if (x0 >= g->width) {
        return;
    }
    if (x1 < 0) {
        return;
    } else if (x1 >= g->width) {
        x1 = g->width - 1;
    }
    for (int x = x0; x <= x1; ++x) {
        g->values[(size_t)y0 * g->width + x] = ink;
    }
}

// Walks one quarter of an ellipse on a doubled grid centred on 0. Here a and b are the box's width
// and height in pixels, so a semi-axis is a doubled units long, and coordinate c maps to pixel (c
// + a) / 2.
struct Quarter {
    int32_t a, b, cx, cy, ex, ey;
    int64_t a2, b2, a2b2;
    bool finished;
};

void QuarterInit(Quarter* s, int32_t a, int32_t b)
{
    // A negative axis, as for an inner ring thicker than the shape, gives an empty walk.
    if (a < 0 || b < 0) {
        s->finished = true;
        return;
    }
    s->a = a;
    s->b = b;
    // The walk runs from (a, b % 2) to (a % 2, b) in steps of 2, so every point keeps the parity
    // of a and b and the mapping to pixels divides exactly.
    s->cx = a;
    s->cy = b % 2;
    s->ex = a % 2;
    s->ey = b;
    // Pillow multiplies these as 32-bit ints before widening; the sizes here keep them small.
    s->a2 = (int64_t)(a * a);
    s->b2 = (int64_t)(b * b);
    s->a2b2 = s->a2 * s->b2;
    s->finished = false;
}

// How far (x, y) lies off the ellipse, as |a^2 y^2 + b^2 x^2 - a^2 b^2|; the value is zero on the
// curve.
int64_t QuarterDelta(const Quarter* s, int64_t x, int64_t y)
{
    return llabs(s->a2 * y * y + s->b2 * x * x - s->a2b2);
}

// Returns the current point, then moves to whichever of up, diagonal (x - 2, y + 2) and left (x -
// 2) has the smallest delta, with ties going to up and then diagonal; x only shrinks while it is
// above 1. For a = b = 4 the points are (4, 0), (4, 2), (2, 4), (0, 4); at (4, 2), up scores 256,
// diagonal 64 and left 128.
bool QuarterNext(Quarter* s, int32_t* x, int32_t* y)
{
    if (s->finished) {
        return false;
    }
    *x = s->cx;
    *y = s->cy;
    if (s->cx == s->ex && s->cy == s->ey) {
        s->finished = true;
    } else {
        int32_t nx = s->cx;
        int32_t ny = s->cy + 2;
        int64_t ndelta = QuarterDelta(s, nx, ny);
        if (nx > 1) {
            int64_t newdelta = QuarterDelta(s, s->cx - 2, s->cy + 2);
            if (ndelta > newdelta) {
                nx = s->cx - 2;
                ny = s->cy + 2;
                ndelta = newdelta;
            }
            newdelta = QuarterDelta(s, s->cx - 2, s->cy);
            if (ndelta > newdelta) {
                nx = s->cx - 2;
                ny = s->cy;
            }
        }
        s->cx = nx;
        s->cy = ny;
    }
    return true;
}

// Spans of a ring between an outer and an inner quarter, one row at a time, mirrored into all four
// quadrants. Up to four spans per row wait in cl, cy and cr.
struct Ellipse {
    Quarter outer, inner;
    int32_t py, pl, pr;
    int32_t cy[4], cl[4], cr[4];
    int bufcnt;
    bool finished;
    int32_t leftmost;
};

// w is the ring's thickness: the inner axes are 2 * (w - 1) smaller. For all but the smallest
// boxes, a thickness of a + b makes them negative, so the inner walk is empty and every row starts
// at leftmost, giving a solid fill. pr and py hold the outer walk's first point, which is the
// first row's right edge.
void EllipseInit(Ellipse* s, int32_t a, int32_t b, int32_t w)
{
    s->bufcnt = 0;
    s->leftmost = a % 2;
    QuarterInit(&s->outer, a, b);
    if (w < 1 || !QuarterNext(&s->outer, &s->pr, &s->py)) {
        s->finished = true;
    } else {
        s->finished = false;
        QuarterInit(&s->inner, a - 2 * (w - 1), b - 2 * (w - 1));
        s->pl = s->leftmost;
    }
}

// On an empty buffer, builds row yy. Outer points on rows up to yy are consumed, and the first
// point beyond becomes the next row's right edge. The inner walk gives the left edge l in the same
// way, or leftmost once it is empty or used up.
bool EllipseNext(Ellipse* s, int32_t* x0, int32_t* y, int32_t* x1)
{
    if (s->bufcnt == 0) {
        if (s->finished) {
            return false;
        }
        int32_t yy = s->py;
        int32_t l = s->pl;
        int32_t r = s->pr;
        int32_t cx = 0, cy = 0;
        bool more;
        while ((more = QuarterNext(&s->outer, &cx, &cy)) && cy <= yy) {
        }
        if (!more) {
            s->finished = true;
        } else {
            s->pr = cx;
            s->py = cy;
        }
        while ((more = QuarterNext(&s->inner, &cx, &cy)) && cy <= yy) {
            l = cx;
        }
        s->pl = more ? cx : s->leftmost;

        // Emits the right span [l, r] and the left span [-r, -l] for rows yy and -yy, with row 0
        // emitted only once. A left edge of 0 becomes 2 on the right, so the centre column is not
        // in both spans; when l and r are both 0, only the left span is kept.
        if ((l > 0 || l < r) && yy > 0) {
            s->cl[s->bufcnt] = l == 0 ? 2 : l;
            s->cy[s->bufcnt] = yy;
            s->cr[s->bufcnt] = r;
            ++s->bufcnt;
        }
        if (yy > 0) {
            s->cl[s->bufcnt] = -r;
            s->cy[s->bufcnt] = yy;
            s->cr[s->bufcnt] = -l;
            ++s->bufcnt;
        }
        if (l > 0 || l < r) {
            s->cl[s->bufcnt] = l == 0 ? 2 : l;
            s->cy[s->bufcnt] = -yy;
            s->cr[s->bufcnt] = r;
            ++s->bufcnt;
        }
        s->cl[s->bufcnt] = -r;
        s->cy[s->bufcnt] = -yy;
        s->cr[s->bufcnt] = -l;
        ++s->bufcnt;
    }
    // Spans leave the buffer last in, first out.
    --s->bufcnt;
    *x0 = s->cl[s->bufcnt];
    *y = s->cy[s->bufcnt];
    *x1 = s->cr[s->bufcnt];
    return true;
}

// The clipping tree: half-planes a*x + b*y + c >= 0 combined by intersection and union.
enum ClipType { CLIP_AND, CLIP_OR, CLIP_HALF_PLANE };

struct ClipNode {
    ClipType type;
    double a, b, c;
    int l, r;  // children, -1 for none
};

struct Event {
    int32_t x;
    int type;  // 1 opens a segment, -1 closes it
};

// Event lists hold at most 32 entries; DoClip drops events past that.
const int MAX_EVENTS = 32;

struct Events {
    Event e[MAX_EVENTS];
    int n = 0;
};

// Replaces out's contents with the single span [x0, x1].
void Segment(int32_t x0, int32_t x1, Events* out)
{
    out->n = 0;
    out->e[out->n++] = Event{x0, 1};
    out->e[out->n++] = Event{x1, -1};
}

// Clips span [x0, x1] on row y by the tree under root and returns the kept pieces as sorted
// open/close pairs. Without a tree, the whole span is kept.
void DoClip(const ClipNode* nodes, int root, int32_t x0, int32_t y, int32_t x1, Events* out)
{
    if (root < 0) {
        Segment(x0, x1, out);
        return;
    }
    const ClipNode& node = nodes[root];
    if (node.type == CLIP_HALF_PLANE) {
        double eps = 1e-9;
        double A = node.a, B = node.b, C = node.c;
        // A boundary almost parallel to the rows keeps or empties the whole row, depending on the
        // sign of B * y + C; x0 > x1 marks the row as empty.
        if (fabs(A) < eps) {
            if (B * y + C < -eps) {
                x0 = 1;
                x1 = 0;
            }
        } else {
            // ix is where the boundary crosses the row. An end on the outside (value below eps) is
            // moved to ix, with x0 only raised and x1 only lowered, rounding half away from zero.
            // When both ends are outside, they cross and the span is empty.
            double ix = -(B * y + C) / A;
            if (A * x0 + B * y + C < eps) {
                x0 = (int32_t)RoundHalfAway(x0 > ix ? (double)x0 : ix);
            }
            if (A * x1 + B * y + C < eps) {
                x1 = (int32_t)RoundHalfAway(x1 < ix ? (double)x1 : ix);
            }
        }
        out->n = 0;
        if (x0 <= x1) {
            Segment(x0, x1, out);
        }
        return;
    }
    Events l1, l2;
    DoClip(nodes, node.l, x0, y, x1, &l1);
    DoClip(nodes, node.r, x0, y, x1, &l2);
    out->n = 0;
    // Merges both children's events by x, with opens before closes at equal x, while k1 and k2
    // count open spans on each side. OR keeps an open when the output is closed, and a close once
    // neither side is open. AND keeps an open only when both sides are open, and a close as soon
    // as one side shuts. Example: AND of [0, 10] and [5, 20] gives [5, 10].
    int i1 = 0, i2 = 0, k1 = 0, k2 = 0;
    const Event* tail = nullptr;
    while (i1 < l1.n || i2 < l2.n) {
        Event t;
        if (i2 >= l2.n || (i1 < l1.n && (l1.e[i1].x < l2.e[i2].x ||
                                         (l1.e[i1].x == l2.e[i2].x &&
                                          l1.e[i1].type > l2.e[i2].type)))) {
            t = l1.e[i1++];
            k1 += t.type;
        } else {
            t = l2.e[i2++];
            k2 += t.type;
        }
        bool keep;
        if (node.type == CLIP_OR) {
            keep = (t.type == 1 && (tail == nullptr || tail->type == -1)) ||
                   (t.type == -1 && k1 == 0 && k2 == 0);
        } else {
            keep = (t.type == 1 && (tail == nullptr || tail->type == -1) && k1 > 0 && k2 > 0) ||
                   (t.type == -1 && tail != nullptr && tail->type == 1 && (k1 == 0 || k2 == 0));
        }
        if (keep && out->n < MAX_EVENTS) {
            out->e[out->n++] = t;
            tail = &out->e[out->n - 1];
        }
    }
}

// fmod for the angles (exact, as every fmod is).
void NormalizeAngles(float* al, float* ar)
{
    // A sweep of 360 or more becomes the full circle. Otherwise the start goes into [0, 360) and
    // the end becomes start plus the sweep modulo 360: start -90, end 0 becomes 270 to 360, and
    // start 0, end -90 becomes 0 to 270.
    if (*ar - *al >= 360) {
        *al = 0;
        *ar = 360;
    } else {
        *al = (float)fmod(*al < 0 ? 360 - (fmod(-*al, 360)) : *al, 360);
        *ar = (float)(*al + fmod(*ar < *al ? 360 - fmod(*al - *ar, 360) : *ar - *al, 360));
    }
}

void DrawEllipseRows(GreyPicture* g, int x0, int y0, int a, int b, int width, uint8_t ink)
{
    Ellipse st;
    EllipseInit(&st, a, b, width);
    int32_t X0, Y, X1;
    while (EllipseNext(&st, &X0, &Y, &X1)) {
        // Doubled coordinates map to pixels by (c + a) / 2 and (c + b) / 2, which is exact because
        // of the walk's parities.
        HLine(g, x0 + (X0 + a) / 2, y0 + (Y + b) / 2, x0 + (X1 + a) / 2, ink);
    }
}

void FillPie(GreyPicture* g, int x0, int y0, int x1, int y1, float al, float ar, uint8_t ink)
{
    int a = x1 - x0;
    int b = y1 - y0;
    if (a < 0 || b < 0) {
        return;
    }
    Ellipse st;
    // A thickness of a + b asks for a solid ellipse, as FillEllipse does.
    EllipseInit(&st, a, b, x1 + y1 - x0 - y0);
    // The ends of the start and end rays on the ellipse, in the walk's doubled coordinates. Both
    // boundary lines pass through the centre, so their C is 0.
    double xl = a * CosCorrectlyRounded(al * PI / 180.0);
    double xr = a * CosCorrectlyRounded(ar * PI / 180.0);
    double yl = b * SinCorrectlyRounded(al * PI / 180.0);
    double yr = b * SinCorrectlyRounded(ar * PI / 180.0);
    ClipNode nodes[5];
    nodes[0] = ClipNode{CLIP_HALF_PLANE, -yl, xl, 0, -1, -1};
    nodes[1] = ClipNode{CLIP_HALF_PLANE, yr, -xr, 0, -1, -1};
    // Under 180 degrees the slice is the intersection of the two half-planes; otherwise it is
    // their union.
    nodes[2] = ClipNode{ar - al < 180 ? CLIP_AND : CLIP_OR, 0, 0, 0, 0, 1};
    int root = 2;
    if (ar - al < 90) {
        // One more half-plane against spikes.
        nodes[3] = ClipNode{CLIP_HALF_PLANE, (xl + xr) / 2.0, (yl + yr) / 2.0, 0, -1, -1};
        // The extra half-plane's normal points toward the midpoint of the two ray ends, and it is
        // ANDed with the pair.
        nodes[4] = ClipNode{CLIP_AND, 0, 0, 0, 2, 3};
        root = 4;
    }
    int32_t X0, Y, X1;
    Events events;
    while (EllipseNext(&st, &X0, &Y, &X1)) {
        DoClip(nodes, root, X0, Y, X1, &events);
        // Events come in open/close pairs, and each pair is drawn as one span of the row.
        for (int i = 0; i + 1 < events.n; i += 2) {
            HLine(g, x0 + (events.e[i].x + a) / 2, y0 + (Y + b) / 2,
                  x0 + (events.e[i + 1].x + a) / 2, ink);
        }
    }
}

}  // namespace

// Fills rows y0..y1 inclusive, in either order; HLine clips the columns.
void FillRectangle(GreyPicture* grey, int x0, int y0, int x1, int y1, uint8_t value)
{
    if (y0 > y1) {
        int t = y0;
        y0 = y1;
        y1 = t;
    }
    if (y0 < 0) {
        y0 = 0;
    } else if (y0 >= grey->height) {
        return;
    }
    if (y1 < 0) {
        return;
    } else if (y1 > grey->height) {
        y1 = grey->height;
    }
    for (int y = y0; y <= y1; ++y) {
        HLine(grey, x0, y, x1, value);
    }
}

// Both corners of the box are inclusive, and a reversed box draws nothing.
void FillEllipse(GreyPicture* grey, int x0, int y0, int x1, int y1, uint8_t value)
{
    int a = x1 - x0;
    int b = y1 - y0;
    if (a < 0 || b < 0) {
        return;
    }
    DrawEllipseRows(grey, x0, y0, a, b, a + b, value);
}

void FillPieslice(GreyPicture* grey, int x0, int y0, int x1, int y1, float start, float end,
                  uint8_t value)
{
    NormalizeAngles(&start, &end);
    // After normalising, a sweep of exactly 360 is the whole ellipse and a sweep of 0 draws
    // nothing.
    if (start + 360 == end) {
        FillEllipse(grey, x0, y0, x1, y1, value);
        return;
    }
    if (start == end) {
        return;
    }
    FillPie(grey, x0, y0, x1, y1, start, end, value);
}

// Four pie slices for the corners plus bands between them, with d as the corners' diameter.
// Example: (0, 0)-(99, 39) with radius 10 gives d = 20 and r = 10, a centre band over columns
// 11..88, and side bands at columns 0..10 and 89..99 over rows 11..28.
void FillRoundedRectangle(GreyPicture* grey, int x0, int y0, int x1, int y1, int radius,
                          uint8_t value)
{
    int d = radius * 2;
    // A diameter at least as large as the box's width or height is cut down to it; when both
    // apply, the shape is an ellipse.
    bool fullX = d >= x1 - x0;
    if (fullX) {
        d = x1 - x0;  // the two left and the two right corners meet
    }
    bool fullY = d >= y1 - y0;
    if (fullY) {
        d = y1 - y0;
    }
    if (fullX && fullY) {
        FillEllipse(grey, x0, y0, x1, y1, value);
        return;
    }
    if (d == 0) {
        FillRectangle(grey, x0, y0, x1, y1, value);
        return;
    }
    int r = (int)FloorDiv(d, 2);
    // When the corners meet across the width, the top and bottom are half-ellipses with a band of
    // rows between them; across the height, the left and right halves are used instead.
    if (fullX) {
        FillPieslice(grey, x0, y0, x0 + d, y0 + d, 180, 360, value);
        FillPieslice(grey, x0, y1 - d, x0 + d, y1, 0, 180, value);
    } else if (fullY) {
        FillPieslice(grey, x0, y0, x0 + d, y0 + d, 90, 270, value);
        FillPieslice(grey, x1 - d, y0, x1, y0 + d, 270, 90, value);
    } else {
        FillPieslice(grey, x1 - d, y0, x1, y0 + d, 270, 360, value);
        FillPieslice(grey, x1 - d, y1 - d, x1, y1, 0, 90, value);
        FillPieslice(grey, x0, y1 - d, x0 + d, y1, 90, 180, value);
        FillPieslice(grey, x0, y0, x0 + d, y0 + d, 180, 270, value);
    }
    if (fullX) {
        FillRectangle(grey, x0, y0 + r + 1, x1, y1 - r - 1, value);
    } else {
        FillRectangle(grey, x0 + r + 1, y0, x1 - r - 1, y1, value);
    }
    if (!fullX && !fullY) {
        FillRectangle(grey, x0, y0 + r + 1, x0 + r, y1 - r - 1, value);
        FillRectangle(grey, x1 - r, y0 + r + 1, x1, y1 - r - 1, value);
    }
}

// Writes colour and alpha straight into x0..x1 of row y, both ends included and without blending;
// parts off the picture are skipped.
void DrawRow(Picture* picture, int x0, int x1, int y, Colour colour, uint8_t alpha)
{
    if (y < 0 || y >= picture->height) {
        return;
    }
    if (x0 > x1) {
        int t = x0;
        x0 = x1;
        x1 = t;
    }
    for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < picture->width; ++x) {
        uint8_t* p = &picture->rgba[((size_t)y * picture->width + x) * 4];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = alpha;
    }
}
