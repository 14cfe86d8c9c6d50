#pragma once
// Base of the drawing elements: identity, origin and rotation in 0.01 mm, and the operations every
// element class fills (bounds, hit tests, handles, drawing at a zoom, selection frames).
// Drawing never reports failures: a failed call leaves its status in the Graphics object.

#include <cstdint>
#include <string>

#include "designview/element/d_geometry.h"
#include "platform/gfx/geometry.h"

namespace kest::gfx {
class Bitmap;
class Graphics;
class Pen;
class SolidBrush;
}  // namespace kest::gfx

namespace orvane {

class DPaper;

class DElement {
 public:
  // Takes the next id from paper, which must outlive the element.
  DElement(int kind, DPaper* paper);
  virtual ~DElement() = default;
  DElement(const DElement&) = delete;
  DElement& operator=(const DElement&) = delete;

  int32_t GetId() const { return id; }

  // Editor hooks around a resize; nothing in the base.
  virtual void PrepareLayout(const DRect& bounds);
  virtual void UpdateLayout(const DRect& bounds);
  // A handle: the circle of radius r about (x, y), filled with brush and outlined with pen.
  virtual void DrawHandle(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                          float x, float y, float r);
  virtual void DrawHandleAt(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                            const kest::gfx::SolidBrush& brush, kest::gfx::PointF at, float r);

  // Data sources; the base has none.
  virtual bool HasDataSource() const;
  virtual bool GetDataSource(std::u16string& out) const;
  virtual bool HasAnyDataSource() const;
  virtual bool GetSecondDataSource(std::u16string& out) const;
  virtual std::u16string GetDefaultName() const;

  // A quarter turn with the page: the origin becomes (cell width - y, x), the angle grows by 90.
  virtual void Rotate90();
  // True for an element that turns about the centre of its bounds, as figures print; the others
  // turn about their origin.
  virtual bool TurnsAboutCentre() const { return false; }
  // The bounds turned by the angle about the pivot: the box spanned by the turned corners.
  virtual void GetRotatedBounds(DRect& out) const;
  // The unrotated element rectangle; empty in the base.
  virtual void GetBounds(DRect& out) const;
  virtual void SetBounds(const DRect& bounds);
  // The eight handles of the bounds within 3 screen pixels (at zoom and the paper's dpi) of p.
  virtual bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare);
  // Moves the edges the handle touches by the total movement, keeping the opposite corner on screen.
  virtual void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain);
  // p inside the bounds, edges included, after turning it back by the angle; false for empty bounds.
  virtual bool HitTest(DPoint p) const;
  virtual void MoveBy(int32_t dx, int32_t dy);
  // Draws at zoom (device pixels per 0.01 mm). selected / hot draw the selection frame; the marker
  // image marks data-bound elements when showSourceMarker is set. Nothing in the base.
  virtual void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                    const kest::gfx::Bitmap* marker);
  virtual void DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                           const kest::gfx::SolidBrush& brush, float zoom);
  // The selection frame 4 pixels outside the rectangle: green when primary, else blue.
  virtual void DrawSelectionF(kest::gfx::Graphics& graphics, const kest::gfx::RectF& rect, bool primary);
  virtual void DrawSelection(kest::gfx::Graphics& graphics, const kest::gfx::Rect& rect, bool primary);

  const int kind;
  DPaper* const paper;
  const int32_t id;
  bool printable = true;
  int32_t angle = 0;  // degrees, clockwise about the origin
  int32_t x = 0;      // origin: the top-left corner before rotation, 0.01 mm
  int32_t y = 0;

 protected:
  // The handle tolerance in 0.01 mm: 3 screen pixels at zoom; negative when zoom or dpi cannot be used.
  double HandleTolerance(float zoom) const;
  DPoint Origin() const { return {x, y}; }
  // The point the angle turns about (0.01 mm): the origin, or the centre of the bounds.
  kest::gfx::PointF Pivot() const;
  // The pivot on screen at zoom: the zoomed origin, or the centre of the zoomed bounds.
  kest::gfx::PointF ZoomedPivot(float zoom) const;
  // The first of the handle codes whose point of bounds lies within the tolerance of p, after
  // turning p back by the angle about the pivot; -1 for none.
  int FindHandle(DPoint p, const DRect& bounds, float zoom, const int* codes, int count) const;
  // p, turned back by the angle about the pivot, inside r, edges included; false for an empty r.
  bool ContainsUnturned(const DRect& r, DPoint p) const;
  // Fills the record for a hit and prepares the layout when asked.
  bool ReportHit(HandleHit& out, int code, int index, int secondIndex, const DRect& bounds, bool prepare);
  // The new bounds turned into place, so that the corner opposite the dragged one stays on screen:
  // the top-left offset from start turned by the angle, or for an element turning about its centre
  // the moved centre turned about the start's centre.
  DRect CompensateRotation(const DRect& start, const DRect& moved) const;
  // The scaled handle points of bounds turned about the zoomed pivot, each drawn with radius 4.
  void DrawHandlePoints(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                        float zoom, const int* codes, int count);
  // The selected / hot frame (for an element that draws it) when either flag is set.
  void DrawSelectionIfAsked(kest::gfx::Graphics& graphics, const kest::gfx::Rect& box, bool selected, bool hot);
  void DrawSelectionIfAsked(kest::gfx::Graphics& graphics, const kest::gfx::RectF& box, bool selected, bool hot);

 private:
  // A frame of 4-pixel pen inside `frame`.
  static void DrawSelectionFrame(kest::gfx::Graphics& graphics, const kest::gfx::Rect& frame, bool primary);
};

// The edges of start moved by the total movement (turned back by angle) for handle codes 0-7, each
// kept at least one unit from the opposite edge.
DRect MoveHandleEdges(const DRect& start, int code, int32_t dx, int32_t dy);

// A box of w x h in place of start for a drag of handle code (0-7): a corner handle keeps the
// opposite corner, the top and left handles the right and bottom edges, the others the left and top.
DRect AnchoredBox(const DRect& start, int code, int32_t w, int32_t h);

// Corner handles: 0, 2, 4 and 6.
inline bool IsCornerHandle(int code) { return code == 0 || code == 2 || code == 4 || code == 6; }

}  // namespace orvane
