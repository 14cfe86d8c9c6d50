#pragma once
// What the barcode and the 2D symbol elements share: the symbol built in dots and kept until the
// content or the size changes, the texts bound per print record, the data-source and flow names,
// colours and quiet zone, and the bounds of the symbol with its text.

#include <cstdint>
#include <memory>
#include <string>

#include "barcode/path/barcode_path.h"
#include "designview/element/d_element.h"

namespace orvane {

class DSymbolElement : public DElement {
 public:
  bool HasDataSource() const override;
  bool GetDataSource(std::u16string& out) const override;
  bool HasAnyDataSource() const override;
  // The format's data-source names when set, else the data-source name.
  bool GetSecondDataSource(std::u16string& out) const override;
  // The content rectangle at the origin, grown by a positive margin.
  void GetBounds(DRect& out) const override;
  // The handles of the bounds; the rectangle reported is the symbol area (x, y, width, height).
  bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) override;

  virtual void Rebuild() = 0;

  std::shared_ptr<BarcodeLib::BarcodePath> path;  // dots; null when no symbol is built
  bool flowBound = false;
  uint8_t formatType = 0;
  bool formInput = false;
  bool keyword = false;
  bool fixedSize = false;
  int32_t width = 0;  // the bar or module area
  int32_t height = 0;
  int32_t foreColor = 0;
  int32_t backColor = -1;  // below 0: none
  int32_t margin = 0;
  std::u16string dataSource;
  std::u16string text;
  std::u16string displayText;
  std::u16string defaultText;
  std::u16string flowId;
  std::u16string flowSource;
  std::u16string format;
  std::u16string sourceNames;
  int32_t contentLeft = 0;
  int32_t contentTop = 0;
  int32_t contentWidth = 0;
  int32_t contentHeight = 0;

 protected:
  DSymbolElement(int kind, DPaper* paper) : DElement(kind, paper) {}

  // Takes a built path: the size from its dots and the content from its bounds.
  void TakePath(std::shared_ptr<BarcodeLib::BarcodePath> built);
  // No symbol: the path dropped and, unless the size is fixed, the element side by side.
  void DropPath(int32_t side);
  bool HasPath() const;
  // The bounds at zoom, each edge rounded.
  kest::gfx::Rect ZoomedFrame(float zoom) const;
  // The background behind the frame when it has a colour that differs from the marks.
  void FillBackground(kest::gfx::Graphics& graphics, const kest::gfx::Rect& frame) const;
  // The marker image S x S + 1 in the top-right corner of the symbol area, S = min(16, w, h).
  void DrawMarker(kest::gfx::Graphics& graphics, bool showSourceMarker, const kest::gfx::Bitmap* marker,
                  float x, float y, float w, float h) const;
};

}  // namespace orvane
