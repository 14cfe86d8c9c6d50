/*
 * Loads the bitmap anew on each call, has it split into pairs of source and destination pieces,
 * and draws those one by one.
 */
#include "ui/control/resource_painting.h"

#include "common/image/image_helpers.h"

namespace orvane {

void PaintResourceBitmap(DeviceContext& dc, const RectL& dest, const RectL& nineGridCentre, int id) {
  if (id == 0) return;
  const kest::gfx::Bitmap bitmap = LoadBitmapResource(id);
  if (bitmap.IsNull()) return;
  const EdgeRect centre{nineGridCentre.left, nineGridCentre.top, nineGridCentre.right, nineGridCentre.bottom};
  for (const NineGridPiece& piece :
       NineGridPieces(bitmap.Width(), bitmap.Height(), {dest.left, dest.top, dest.right, dest.bottom}, centre)) {
    const kest::gfx::Rect& s = piece.source;
    const kest::gfx::Rect& d = piece.dest;
    // Pieces hold a position and a size, while DrawBitmap takes edges: x 10 with width 5 gives a
    // right edge of 15.
    dc.DrawBitmap(bitmap, {d.x, d.y, d.x + d.width, d.y + d.height}, {s.x, s.y, s.x + s.width, s.y + s.height});
  }
}

}  // namespace orvane
