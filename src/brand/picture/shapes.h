// Filled shapes drawn as Pillow 9.4's ImageDraw draws them (its integer ellipse walk and
// half-plane clipping for pie slices), on grey pictures (masks), and the one-pixel lines the
// reference tool draws on colour pictures.
#pragma once
#include "brand/picture/picture.h"

// draw.rectangle((x0, y0, x1, y1), fill=value): both corners included.
void FillRectangle(GreyPicture* grey, int x0, int y0, int x1, int y1, uint8_t value);
// draw.ellipse((x0, y0, x1, y1), fill=value).
void FillEllipse(GreyPicture* grey, int x0, int y0, int x1, int y1, uint8_t value);
// draw.pieslice((x0, y0, x1, y1), start, end, fill=value), angles in degrees clockwise from
// the positive x axis.
void FillPieslice(GreyPicture* grey, int x0, int y0, int x1, int y1, float start, float end,
                  uint8_t value);
// draw.rounded_rectangle((x0, y0, x1, y1), radius=radius, fill=value).
void FillRoundedRectangle(GreyPicture* grey, int x0, int y0, int x1, int y1, int radius,
                          uint8_t value);
// draw.line((x0, y, x1, y), fill=(r, g, b, alpha)) on a picture without blending: every pixel
// from x0 to x1 (both included) of row y takes the colour.
void DrawRow(Picture* picture, int x0, int x1, int y, Colour colour, uint8_t alpha);
