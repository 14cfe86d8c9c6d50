#pragma once
// Drawing the program's bitmap resources (plain, stretched, nine-grid), pictures from bytes and the
// image encoders by MIME type.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"

// A rectangle as (left, top, right, bottom).
struct EdgeRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

// One piece of a nine-grid: where it comes from in the bitmap and where it goes.
struct NineGridPiece {
  kest::gfx::Rect source;
  kest::gfx::Rect dest;
};

// The pieces of a width x height bitmap with centre rectangle centre drawn into dest; pieces with an
// empty source are left out, the centre always stays. An empty centre gives the whole bitmap into dest.
std::vector<NineGridPiece> NineGridPieces(int width, int height, const EdgeRect& dest, const EdgeRect& centre);

// The bitmap resource id at its own size with its top-left corner at (x, y).
void DrawResourceBitmap(kest::gfx::Graphics& graphics, int x, int y, int id);
void StretchResourceBitmap(kest::gfx::Graphics& graphics, const EdgeRect& dest, int id);
void DrawResourceBitmapNineGrid(kest::gfx::Graphics& graphics, const EdgeRect& dest, const EdgeRect& centre, int id);

// Any picture format the layer reads; null for no bytes or undecodable ones. The bitmap owns its pixels.
kest::gfx::Bitmap GdiplusBitmapFromMemory(const void* bytes, size_t size);
// A copy in 24-bit RGB with transparent parts drawn over white; null for a null source.
kest::gfx::Bitmap FlattenOnWhite(const kest::gfx::Bitmap& source);
// The "bitmap" resource of that id, decoded; null when there is none.
kest::gfx::Bitmap LoadBitmapResource(int id);
// The "png" resource of that id, decoded; null when there is none.
kest::gfx::Bitmap LoadPngResource(int id);
// The encoder's id for exactly that MIME type (case-sensitive), e.g. "image/png".
bool FindImageEncoderClsid(const std::u16string& mimeType, std::string& encoderId);
