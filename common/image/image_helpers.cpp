/*
 * Loads pictures from resources or memory, converts them and draws them plain, stretched or as a
 * nine-grid. The resource loaders pass the raw bytes to GdiplusBitmapFromMemory, and a failure at
 * any step comes back as a null Bitmap, which the draw functions take as nothing to draw. No
 * decoded bitmap is kept here between calls, so each draw loads its resource again.
 */
#include "common/image/image_helpers.h"

#include <string_view>

#include "platform/gfx/image_codec.h"
#include "platform/resources/resource_bytes.h"

using kest::gfx::Bitmap;
using kest::gfx::Graphics;
using kest::gfx::Rect;
using kest::gfx::RectF;

namespace {

Bitmap LoadResourceOfType(const char* type, int id) {
  std::string bytes;
  if (!kest::res::LoadResourceBytes(type, id, bytes)) return Bitmap();
  return GdiplusBitmapFromMemory(bytes.data(), bytes.size());
}

RectF ToRectF(const Rect& r) {
  return RectF{float(r.x), float(r.y), float(r.width), float(r.height)};
}

}  // namespace

// Cuts the bitmap along the four edges of centre, which is in bitmap pixels, while dest is in
// target coordinates. Corners keep their size, the top and bottom edges stretch in width, the left
// and right edges in height, and the centre in both.
std::vector<NineGridPiece> NineGridPieces(int width, int height, const EdgeRect& dest, const EdgeRect& centre) {
  const Rect whole{dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top};
  // Without a centre there are no margins to keep, so the whole bitmap becomes one stretched
  // piece.
  if (centre.IsEmpty()) return {{Rect{0, 0, width, height}, whole}};
  const int l = centre.left, t = centre.top, r = centre.right, b = centre.bottom;
  const int rightMargin = width - r, bottomMargin = height - b;
  // The stretched middle is what the fixed margins leave of dest. A 30 x 30 bitmap with centre
  // (10, 10, 20, 20) has margins of 10; drawn into (0, 0, 100, 50) it gives cw 80, ch 30, rightX
  // 90 and bottomY 40. cw and ch are positive only while dest is larger than its two margins
  // together.
  const int cw = whole.width - l - rightMargin, ch = whole.height - t - bottomMargin;
  const int rightX = dest.right - rightMargin, bottomY = dest.bottom - bottomMargin;
  const NineGridPiece pieces[] = {
      {{0, 0, l, t}, {dest.left, dest.top, l, t}},
      {{r, 0, rightMargin, t}, {rightX, dest.top, rightMargin, t}},
      {{0, b, l, bottomMargin}, {dest.left, bottomY, l, bottomMargin}},
      {{r, b, rightMargin, bottomMargin}, {rightX, bottomY, rightMargin, bottomMargin}},
      {{l, 0, r - l, t}, {dest.left + l, dest.top, cw, t}},
      {{0, t, l, b - t}, {dest.left, dest.top + t, l, ch}},
      {{r, t, rightMargin, b - t}, {rightX, dest.top + t, rightMargin, ch}},
      {{l, b, r - l, bottomMargin}, {dest.left + l, bottomY, cw, bottomMargin}},
  };
  std::vector<NineGridPiece> out;
  for (const NineGridPiece& p : pieces) {
    // A centre touching a bitmap edge leaves pieces without source pixels: with l = 0 alone, both
    // left corners and the left edge drop out and six pieces remain, the centre included.
    if (p.source.width > 0 && p.source.height > 0) out.push_back(p);
  }
  out.push_back({{l, t, r - l, b - t}, {dest.left + l, dest.top + t, cw, ch}});
  return out;
}

void DrawResourceBitmap(Graphics& graphics, int x, int y, int id) {
  const Bitmap bitmap = LoadBitmapResource(id);
  if (bitmap.IsNull()) return;
  graphics.DrawImage(bitmap, RectF{float(x), float(y), float(bitmap.Width()), float(bitmap.Height())});
}

void StretchResourceBitmap(Graphics& graphics, const EdgeRect& dest, int id) {
  const Bitmap bitmap = LoadBitmapResource(id);
  if (bitmap.IsNull()) return;
  // Width and height scale independently, so the picture's proportions follow dest.
  graphics.DrawImage(bitmap, RectF{float(dest.left), float(dest.top), float(dest.right - dest.left),
                                   float(dest.bottom - dest.top)});
}

void DrawResourceBitmapNineGrid(Graphics& graphics, const EdgeRect& dest, const EdgeRect& centre, int id) {
  const Bitmap bitmap = LoadBitmapResource(id);
  if (bitmap.IsNull()) return;
  for (const NineGridPiece& piece : NineGridPieces(bitmap.Width(), bitmap.Height(), dest, centre)) {
    graphics.DrawImage(bitmap, ToRectF(piece.dest), piece.source);
  }
}

Bitmap GdiplusBitmapFromMemory(const void* bytes, size_t size) {
  if (bytes == nullptr || size == 0) return Bitmap();
  return kest::gfx::DecodeImage(std::string_view(static_cast<const char*>(bytes), size));
}

Bitmap FlattenOnWhite(const Bitmap& source) {
  if (source.IsNull()) return Bitmap();
  Bitmap copy(source.Width(), source.Height(), kest::gfx::PixelFormat::Rgb24);
  if (copy.IsNull()) return Bitmap();
  Graphics g(copy);
  g.DrawImage(source, RectF{0, 0, float(source.Width()), float(source.Height())});
  // A failed draw gives null rather than a copy with missing content.
  if (g.GetLastStatus() != kest::gfx::Status::Ok) return Bitmap();
  return copy;
}

Bitmap LoadBitmapResource(int id) { return LoadResourceOfType("bitmap", id); }

Bitmap LoadPngResource(int id) { return LoadResourceOfType("png", id); }

// The MIME text itself serves as the encoder id, so u"image/png" comes back as "image/png".
// encoderId is left untouched on failure.
bool FindImageEncoderClsid(const std::u16string& mimeType, std::string& encoderId) {
  std::string mime;
  for (char16_t c : mimeType) {
    // Refusing NUL and everything above 0x7F makes the narrowing to char below lossless.
    if (c == 0 || c > 0x7F) return false;
    mime.push_back(static_cast<char>(c));
  }
  if (!kest::gfx::EncoderExists(mime)) return false;
  encoderId = mime;
  return true;
}
