#include "engine/lfx/lfx_element_builders.h"

#include "engine/lfx/lfx_element_tails.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/grid/k_barcode_2d_grid.h"
#include "label/grid/k_barcode_grid.h"
#include "label/grid/k_grid.h"
#include "label/grid/k_label_grid.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/nutrition/k_nutrition_facts.h"
#include "label/path/k_path.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "label/table/k_table.h"
#include "label/text/k_label.h"
#include "label/word_art/k_word_art.h"

namespace orvane::lfx {
namespace {

using Constructor = std::unique_ptr<KElement> (*)(const BuildInput& input);

// Elements built from their fixed record alone.
template <typename Element>
std::unique_ptr<KElement> FromRecord(const BuildInput& input) {
  return std::make_unique<Element>(input.dpi, input.frame.record.data, input.frame.record.size);
}

// The picture bytes follow the record.
std::unique_ptr<KElement> MakeImage(const BuildInput& input) {
  const ByteSpan& picture = input.frame.tails[0];
  return std::make_unique<KImage>(input.dpi, input.frame.record.data, input.frame.record.size,
                                  picture.data, picture.size);
}

// The default content and the content rule follow the record; an element bound to a
// copy variable takes no content rule.
std::unique_ptr<KElement> MakeBarcode(const BuildInput& input) {
  auto barcode = std::make_unique<KBarcode>(input.dpi, input.page.bytes.data(), input.page.bytes.size(),
                                            input.frame.record.data, input.frame.record.size);
  barcode->LoadDefaultContent(input.frame.tails[0].data, input.frame.tails[0].size);
  if (!IsCopyVariable(barcode->dataSource))
    barcode->LoadContentRules(input.frame.tails[1].data, input.frame.tails[1].size);
  return barcode;
}

// As the barcode, with the logo picture as the third part.
std::unique_ptr<KElement> MakeBarcode2D(const BuildInput& input) {
  auto symbol = std::make_unique<KBarcode2D>(input.dpi, input.page.bytes.data(), input.page.bytes.size(),
                                             input.frame.record.data, input.frame.record.size);
  symbol->LoadDefaultContent(input.frame.tails[0].data, input.frame.tails[0].size);
  if (!IsCopyVariable(symbol->dataSource))
    symbol->LoadContentRules(input.frame.tails[1].data, input.frame.tails[1].size);
  symbol->LoadLogo(input.frame.tails[2].data, input.frame.tails[2].size);
  return symbol;
}

// Tail 1 is the default text, tail 2 the format text unless the element counts copies; tail 3
// belongs to the drawing model.
std::unique_ptr<KElement> MakeText(const BuildInput& input) {
  auto label = std::make_unique<KLabel>(input.dpi, input.frame.record.data, input.frame.record.size);
  label->SetTemplateTexts(TailText(input.frame, 0), DataSourceListTail(input.frame));
  return label;
}

// The row heights, column widths and cells follow the head in this order; the frame has checked
// that they lie inside the buffer.
std::unique_ptr<KElement> MakeTable(const BuildInput& input) {
  const ElementFrame& frame = input.frame;
  auto table = std::make_unique<KTable>(input.dpi, frame.record.data, frame.record.size);
  const size_t arrays = frame.rowHeights.size + frame.columnWidths.size + frame.cells.size;
  if (!table->LoadArrays(frame.record.data + frame.record.size, arrays)) return nullptr;
  return table;
}

// A path without points builds nothing.
std::unique_ptr<KElement> MakePath(const BuildInput& input) {
  const ElementFrame& frame = input.frame;
  if (frame.pointCount < 1) return nullptr;
  return std::make_unique<KPath>(input.dpi, frame.record.data, frame.record.size, frame.points.data,
                                 static_cast<size_t>(frame.pointCount));
}

// The text follows the record.
std::unique_ptr<KElement> MakeWordArt(const BuildInput& input) {
  auto wordArt = std::make_unique<KWordArt>(input.dpi, input.frame.record.data, input.frame.record.size);
  wordArt->text = TailText(input.frame, 0);
  return wordArt;
}

// The column JSON follows the record.
std::unique_ptr<KElement> MakeGrid(const BuildInput& input) {
  auto grid = std::make_unique<KGrid>(input.dpi, input.frame.record.data, input.frame.record.size);
  grid->LoadColumns(input.frame.tails[0].chars(), input.frame.tails[0].size);
  return grid;
}

// Title and footer, columns and default rows follow the record; an absent text is not loaded.
std::unique_ptr<KElement> MakeNutritionFacts(const BuildInput& input) {
  auto panel = std::make_unique<KNutritionFacts>(input.dpi, input.frame.record.data, input.frame.record.size);
  const auto& tails = input.frame.tails;
  if (!tails[0].empty()) panel->LoadHeader(tails[0].chars(), tails[0].size);
  if (!tails[1].empty()) panel->LoadColumns(tails[1].chars(), tails[1].size);
  if (!tails[2].empty()) panel->LoadRows(tails[2].chars(), tails[2].size);
  return panel;
}

// Tail 1 is the fixed cell text, tail 2 the cell format unless the grid counts copies.
template <typename Grid>
std::unique_ptr<Grid> WithCellTexts(std::unique_ptr<Grid> grid, const BuildInput& input) {
  grid->SetTemplateTexts(TailText(input.frame, 0), DataSourceListTail(input.frame));
  return grid;
}

std::unique_ptr<KElement> MakeLabelGrid(const BuildInput& input) {
  return WithCellTexts(std::make_unique<KLabelGrid>(input.dpi, input.frame.record.data, input.frame.record.size),
                       input);
}

// The symbol grids scale their module sizes from the page's template resolution.
template <typename Grid>
std::unique_ptr<KElement> MakeSymbolGrid(const BuildInput& input) {
  return WithCellTexts(std::make_unique<Grid>(input.dpi, input.page.bytes.data(), input.page.bytes.size(),
                                              input.frame.record.data, input.frame.record.size),
                       input);
}

struct ConstructorEntry {
  int32_t code;
  Constructor build;
};

// One entry per element class, added with the class.
constexpr ConstructorEntry kConstructors[] = {
    {kCodeLine, FromRecord<KLine>},
    {kCodeEllipse, FromRecord<KEllipse>},
    {kCodeRectangle, FromRecord<KBox>},
    {kCodeDiamond, FromRecord<KDiamond>},
    {kCodeTable, MakeTable},
    {kCodePath, MakePath},
    {kCodeWordArt, MakeWordArt},
    {kCodeDataGrid, MakeGrid},
    {kCodeNutritionFacts, MakeNutritionFacts},
    {kCodeTextGrid, MakeLabelGrid},
    {kCodeBarcodeGrid, MakeSymbolGrid<KBarcodeGrid>},
    {kCodeBarcode2DGrid, MakeSymbolGrid<KBarcode2DGrid>},
    {kCodeImage, MakeImage},
    {kCodeTriangle, FromRecord<KTriangle>},
    {kCodeText, MakeText},
    {kCodeBarcode, MakeBarcode},
    {kCodeBarcode2D, MakeBarcode2D},
};

}  // namespace

std::unique_ptr<KElement> BuildElement(const BuildInput& input) {
  for (const ConstructorEntry& entry : kConstructors)
    if (entry.code == input.frame.code) return entry.build(input);
  return nullptr;
}

}  // namespace orvane::lfx
