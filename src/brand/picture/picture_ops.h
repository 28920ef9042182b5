// The picture operations of the reference tool, computed as Pillow 9.4 computes them: alpha
// premultiplication, alpha compositing, pasting with and without a mask, and flattening.
#pragma once
#include "brand/picture/picture.h"

// RGBA -> RGBa: colour multiplied by alpha, rounded as Pillow does.
Picture Premultiply(const Picture& picture);
// RGBa -> RGBA in place: colour divided by alpha (truncated, clipped to 255).
void Unpremultiply(Picture* picture);
// Image.alpha_composite(over, (x, y)): `over` composited onto `base` at (x, y) (x, y >= 0),
// clipped to `base`.
void AlphaCompositeAt(Picture* base, const Picture& over, int x, int y);
// Image.paste(piece, (x, y)): the pixels replaced, all four channels, clipped.
void PasteAt(Picture* base, const Picture& piece, int x, int y);
// Image.paste(piece, (x, y), mask): each channel blended by the mask (same size as the piece).
void PasteWithMaskAt(Picture* base, const Picture& piece, const GreyPicture& mask, int x, int y);
// Image.composite(a, b, mask) for grey pictures of one size: a where the mask is 255, b where 0.
GreyPicture CompositeGrey(const GreyPicture& a, const GreyPicture& b, const GreyPicture& mask);
// The alpha channel as a grey picture, and a grey picture put in as the alpha channel.
GreyPicture AlphaOf(const Picture& picture);
void PutAlpha(Picture* picture, const GreyPicture& alpha);
// `picture` laid over an opaque colour: what Pillow gives for
// Image.new("RGBA", size, colour).alpha_composite(picture), then .convert("RGB"). Opaque.
Picture Flatten(const Picture& picture, Colour background);
// Image.crop((x, y, x + width, y + height)); pixels outside the picture are transparent black.
Picture Crop(const Picture& picture, int x, int y, int width, int height);
// Draws `mask` (coverage) in `ink` onto the picture at (x, y), as Pillow draws text.
void FillWithMaskAt(Picture* picture, const GreyPicture& mask, Colour ink, uint8_t alpha, int x,
                    int y);
