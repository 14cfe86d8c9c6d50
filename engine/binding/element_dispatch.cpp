#include "engine/binding/element_dispatch.h"

#include <string>

#include "common/text/text_convert.h"
#include "engine/binding/barcode_2d_binding.h"
#include "engine/binding/barcode_binding.h"
#include "engine/binding/grid_binding.h"
#include "engine/binding/image_binding.h"
#include "engine/record/json_record.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/encoders/base/base_encoder.h"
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

namespace orvane {

namespace {

// Hands `element` to print as the class its kind names when `bind` says it prints; any other
// object is passed over.
template <class Element, class Print, class Bind>
void BindAndPrintAs(KElement& element, Print& print, Bind&& bind) {
  auto* typed = dynamic_cast<Element*>(&element);
  if (typed != nullptr && bind(*typed)) print(*typed);
}

// Kinds that take nothing from the record and always print.
template <class Element, class Print>
void PrintAs(KElement& element, Print& print) {
  BindAndPrintAs<Element>(element, print, [](Element&) { return true; });
}

// Encoding takes a picture only from a JSON string member.
bool HoldsNonTextMember(const Json::Value& record, const std::u16string& name) {
  std::string key;
  const Json::Value* member = FindMember(record, WideToUtf8(name, key));
  return member != nullptr && !member->isString();
}

// The picture of the record, or with print-default the template's whenever the record gives none.
bool BindImage(KImage& image, RecordCall& call, ImageRecordBinding& binding) {
  bool bound;
  if (call.route == BindRoute::kCommands && image.HasDataSource() &&
      HoldsNonTextMember(call.record, image.dataSource)) {
    image.ClearCurrentBytes();
    bound = false;
  } else {
    bound = binding.Bind(image, call.record, call.printDefault);
  }
  if (!bound && call.printDefault) {
    image.UseRecordBytes();
    bound = image.HasCurrentBytes();
  }
  return bound;
}

template <class Grid, class Print>
void PrintWithRows(Grid& grid, const std::string& rows, RecordCall& call, Print& print) {
  RecordCellSource source(&call.store);
  grid.SetData(rows, call.record, &source);
  print(grid);
  grid.ReleaseSource();
}

// Whether a grid can draw its cells: symbol grids need a symbology a builder knows.
bool CellsDrawable(const KGrid&) { return true; }
bool CellsDrawable(const KLabelGrid&) { return true; }
bool CellsDrawable(const KBarcodeGrid& grid) { return SymbologyDrawable(grid.symbology, false); }
bool CellsDrawable(const KBarcode2DGrid& grid) { return SymbologyDrawable(grid.symbology, true); }

// Row-showing elements take the rows of the member they name ("[]" when there is none) and evaluate
// their cells with the record's data store while they are printed.
template <class Grid, class Print>
void BindAndPrintGrid(KElement& element, RecordCall& call, Print& print) {
  auto* grid = dynamic_cast<Grid*>(&element);
  if (grid == nullptr || !CellsDrawable(*grid)) return;
  std::string rows;
  if (!GridRowsText(call.record, grid->dataSource, rows)) rows = "[]";
  PrintWithRows(*grid, rows, call, print);
}

// A panel without rows of its own in the record takes its default rows: always when it names no
// member, with print-default when the member is missing.
template <class Print>
void BindAndPrintPanel(KElement& element, RecordCall& call, Print& print) {
  auto* panel = dynamic_cast<KNutritionFacts*>(&element);
  if (panel == nullptr) return;
  std::string rows;
  const bool fromRecord = GridRowsText(call.record, panel->dataSource, rows);
  const bool useDefaults = !fromRecord && (panel->dataSource.empty() || call.printDefault);
  if (!fromRecord && !(useDefaults && panel->GetRowsJson(rows))) rows = "[]";
  PrintWithRows(*panel, rows, call, print);
}

// The kind table: binding and printing per element kind.
template <class Print>
void BindAndPrint(KElement& element, RecordCall& call, Print& print) {
  switch (element.GetKind()) {
    // Shapes take nothing from the record and always print.
    case kKindLine:
      return PrintAs<KLine>(element, print);
    case kKindEllipse:
      return PrintAs<KEllipse>(element, print);
    case kKindBox:
      return PrintAs<KBox>(element, print);
    case kKindDiamond:
      return PrintAs<KDiamond>(element, print);
    case kKindTriangle:
      return PrintAs<KTriangle>(element, print);
    case kKindTable:
      return PrintAs<KTable>(element, print);
    case kKindPath:
      return PrintAs<KPath>(element, print);
    case kKindWordArt:
      return PrintAs<KWordArt>(element, print);
    case kKindImage: {
      ImageRecordBinding binding;  // the decoded bytes live until the image has been printed
      return BindAndPrintAs<KImage>(element, print, [&](KImage& e) { return BindImage(e, call, binding); });
    }
    case kKindLabel:
      return BindAndPrintAs<KLabel>(element, print, [&](KLabel& e) {
        return BindTextElement(e, &call.store, call.printDefault, call.record, call.route);
      });
    case kKindBarcode:
      return BindAndPrintAs<KBarcode>(element, print, [&](KBarcode& e) {
        return BindBarcode(e, &call.store, call.record, call.printDefault, call.route);
      });
    case kKindBarcode2D:
      return BindAndPrintAs<KBarcode2D>(element, print, [&](KBarcode2D& e) {
        return BindBarcode2D(e, &call.store, call.record, call.printDefault, call.route);
      });
    case kKindGrid:
      return BindAndPrintGrid<KGrid>(element, call, print);
    case kKindNutritionFacts:
      return BindAndPrintPanel(element, call, print);
    case kKindLabelGrid:
      return BindAndPrintGrid<KLabelGrid>(element, call, print);
    case kKindBarcodeGrid:
      return BindAndPrintGrid<KBarcodeGrid>(element, call, print);
    case kKindBarcode2DGrid:
      return BindAndPrintGrid<KBarcode2DGrid>(element, call, print);
    // Kinds outside the table are passed over.
    default:
      return;
  }
}

struct EncodePrint {
  BaseEncoder& encoder;
  void operator()(KLine& e) { encoder.EncodeLine(e); }
  void operator()(KEllipse& e) { encoder.EncodeEllipse(e); }
  void operator()(KBox& e) { encoder.EncodeBox(e); }
  void operator()(KDiamond& e) { encoder.EncodeDiamond(e); }
  void operator()(KTriangle& e) { encoder.EncodeTriangle(e); }
  void operator()(KTable& e) { encoder.EncodeTable(e); }
  void operator()(KPath& e) { encoder.EncodePath(e); }
  void operator()(KWordArt& e) { encoder.EncodeWordArt(e); }
  void operator()(KGrid& e) { encoder.EncodeGrid(e); }
  void operator()(KNutritionFacts& e) { encoder.EncodeNutritionFacts(e); }
  void operator()(KLabelGrid& e) { encoder.EncodeLabelGrid(e); }
  void operator()(KBarcodeGrid& e) { encoder.EncodeBarcodeGrid(e); }
  void operator()(KBarcode2DGrid& e) { encoder.EncodeBarcode2DGrid(e); }
  void operator()(KImage& e) { encoder.EncodeImage(e); }
  void operator()(KLabel& e) { encoder.EncodeText(e); }
  void operator()(KBarcode& e) { encoder.EncodeBarcode(e); }
  void operator()(KBarcode2D& e) { encoder.EncodeBarcode2D(e); }
};

struct DrawPrint {
  bool mono;
  kest::gfx::Graphics& graphics;
  void operator()(KElement& element) { element.Draw(mono, graphics); }
};

}  // namespace

void EncodeElement(KElement& element, RecordCall& call, BaseEncoder& encoder) {
  EncodePrint print{encoder};
  BindAndPrint(element, call, print);
}

void DrawElement(KElement& element, RecordCall& call, bool mono, kest::gfx::Graphics& graphics) {
  DrawPrint print{mono, graphics};
  BindAndPrint(element, call, print);
}

}  // namespace orvane
