#pragma once
// What the text, barcode and 2D grids share: a box of equal cells, filled row by row or column by
// column from the rows of a bound list (cell k shows row k), with the grid's lines; the kinds differ
// in what a cell shows.

#include <cstdint>
#include <string>
#include <string_view>

#include <json/value.h>

#include "designview/element/d_element.h"
#include "designview/table/bound_rows.h"
#include "label/grid/cell_text_layout.h"

namespace orvane {

class GridCanvas;
class LuaData;

class DCellGrid : public DElement {
 public:
  bool HasDataSource() const override;
  bool GetDataSource(std::u16string& out) const override;
  void GetBounds(DRect& out) const override;
  void SetBounds(const DRect& bounds) override;
  void Rotate90() override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  // The list of one print record (see BoundRows); the context serves formats until ReleaseContext.
  bool SetData(std::string_view listText, const Json::Value& record, LuaData* context);
  void ReleaseContext() { bound.Release(); }

  // Groups (rows, or columns when column-major) of cells drawn.
  int64_t DrawnGroups() const;
  // What cell k shows, out of `cells` when no list is bound: the member of row k, the format
  // evaluated on it, or the default text.
  void CellTexts(size_t k, int64_t cells, std::u16string& value, std::u16string& display);

  int32_t width = 1000;
  int32_t height = 500;
  int32_t rows = 1;
  int32_t columns = 1;
  int32_t columnMajor = 0;
  int32_t lineWidth = 20;
  int32_t dashStyle = 0;
  int32_t lineColor = 0;
  int32_t textColor = 0;
  int32_t cellAlign = 0;  // 1 centre, 2 right, else left
  int32_t inset = 0;
  int32_t formatType = 0;
  bool addRootObject = false;
  bool hideLines = false;
  bool allCells = false;
  std::u16string dataSource;
  std::u16string member;
  std::u16string defaultText;
  std::u16string format;
  BoundRows bound;

 protected:
  // codeTexts: formats give a value and a human-readable text (the symbol grids).
  DCellGrid(int kind, DPaper* paper, bool codeTexts) : DElement(kind, paper), codeTexts_(codeTexts) {}

  // Paints cell k in its content box (pixels): the cell less the line on top and the inset.
  virtual void PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) = 0;

 private:
  bool codeTexts_;
};

}  // namespace orvane
