// The drawing reader and the print side's loader read the same elements from every template of the
// fixtures: kinds, positions, sizes, rotations and texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "designview/element/d_element.h"
#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/path/d_word_art.h"
#include "designview/reader/drawing_template_reader.h"
#include "designview/symbol/d_barcode.h"
#include "designview/symbol/d_symbol_element.h"
#include "designview/text/d_label.h"
#include "engine/context/lfx_context.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/element/units.h"
#include "label/image/k_image.h"
#include "label/path/k_path.h"
#include "label/shape/k_shape.h"
#include "label/table/k_table.h"
#include "label/text/k_label.h"
#include "label/word_art/k_word_art.h"
#include "tests/designview/every_kind_label.h"
#include "tests/support/hostile_labels.h"
#include "tests/support/sample_label.h"
#include "tests/support/scripted_message_boxes.h"

namespace {

using orvane::KElement;
namespace d_kind = orvane::d_kind;

// Translates the print side's kind into the drawing side's number so the two can be compared
// directly. A print label is one kind with a flag, while the drawing side has two kinds, so
// singleLine != 0 picks kLabelSingleline and 0 picks kLabelMultiline. A kind without a case here
// gives -1, which ExpectAgreement then compares with the drawing element's kind.
int DrawingKindOf(const KElement& k) {
  switch (k.GetKind()) {
    case orvane::kKindLine: return d_kind::kLine;
    case orvane::kKindImage: return d_kind::kImage;
    case orvane::kKindLabel:
      return static_cast<const orvane::KLabel&>(k).singleLine != 0 ? d_kind::kLabelSingleline
                                                                    : d_kind::kLabelMultiline;
    case orvane::kKindEllipse: return d_kind::kEllipse;
    case orvane::kKindBox: return d_kind::kBox;
    case orvane::kKindTable: return d_kind::kTable;
    case orvane::kKindBarcode: return d_kind::kBarcode;
    case orvane::kKindBarcode2D: return d_kind::kBarcode2D;
    case orvane::kKindDiamond: return d_kind::kDiamond;
    case orvane::kKindPath: return d_kind::kPath;
    case orvane::kKindWordArt: return d_kind::kWordArt;
    case orvane::kKindGrid: return d_kind::kGrid;
    case orvane::kKindTriangle: return d_kind::kTriangle;
    case orvane::kKindNutritionFacts: return d_kind::kNutritionFacts;
    case orvane::kKindLabelGrid: return d_kind::kLabelGrid;
    case orvane::kKindBarcodeGrid: return d_kind::kBarcodeGrid;
    case orvane::kKindBarcode2DGrid: return d_kind::kBarcode2DGrid;
    default: return -1;
  }
}

// Each print class is read through its own rotation field, so the casts are tried in turn and the
// first that fits supplies the value. An element that fits none counts as 0, which obliges its
// drawing counterpart to normalise to 0 as well.
int32_t RotationOf(const KElement& k) {
  if (auto* shape = dynamic_cast<const orvane::KShape*>(&k)) return shape->rotation;
  if (auto* image = dynamic_cast<const orvane::KImage*>(&k)) return image->rotation;
  if (auto* label = dynamic_cast<const orvane::KLabel*>(&k)) return label->rotation;
  if (auto* table = dynamic_cast<const orvane::KTable*>(&k)) return table->rotation;
  if (auto* barcode = dynamic_cast<const orvane::KBarcode*>(&k)) return barcode->rotation;
  if (auto* symbol = dynamic_cast<const orvane::KBarcode2D*>(&k)) return symbol->rotation;
  if (auto* wordArt = dynamic_cast<const orvane::KWordArt*>(&k)) return wordArt->rotation;
  if (auto* path = dynamic_cast<const orvane::KPath*>(&k)) return path->rotation;
  return 0;  // lines and the grids never turn
}

// The drawing model sizes symbols by the symbol it builds, a data table by its rows and a single line by
// its line height; every other kind keeps the record's box.
bool KeepsTheRecordsSize(const orvane::DElement& d) {
  switch (d.kind) {
    case d_kind::kBarcode:
    case d_kind::kBarcode2D:
    case d_kind::kGrid:
    case d_kind::kLabelSingleline:
      return false;
    default:
      return true;
  }
}

// A DBarcode's answer comes from barcodePrintable alone; its printable flag is not consulted here.
bool IsPrintable(const orvane::DElement& d) {
  if (auto* barcode = dynamic_cast<const orvane::DBarcode*>(&d)) return barcode->barcodePrintable;
  return d.printable;
}

// The print element's class picks the comparison, and the drawing element is then cast by
// reference: a wrong drawing class throws std::bad_cast instead of yielding a null pointer.
// Elements that are neither label, symbol nor word art have no text compared.
void ExpectSameTexts(const orvane::DElement& d, const KElement& k) {
  if (auto* label = dynamic_cast<const orvane::KLabel*>(&k)) {
    auto& text = dynamic_cast<const orvane::DLabel&>(d);
    EXPECT_EQ(text.defaultText, label->defaultText);
    EXPECT_EQ(text.format, label->formatText);
    EXPECT_EQ(text.dataSource, label->dataSourceName);
  }
  if (auto* printed = dynamic_cast<const orvane::KSymbolElement*>(&k)) {
    auto& symbol = dynamic_cast<const orvane::DSymbolElement&>(d);
    EXPECT_EQ(symbol.defaultText, printed->defaultText);
    EXPECT_EQ(symbol.format, printed->contentRules);
    EXPECT_EQ(symbol.dataSource, printed->dataSource);
  }
  if (auto* printed = dynamic_cast<const orvane::KWordArt*>(&k)) {
    EXPECT_EQ(dynamic_cast<const orvane::DWordArt&>(d).text, printed->text);
  }
}

// Loads the same bytes through both readers and walks the results in step, so the drawing map must
// iterate in the order in which the print side stores its elements. An ASSERT failure leaves only
// this function; the calling test goes on with its next fixture.
void ExpectAgreement(const std::vector<uint8_t>& bytes) {
  // At 2540 dpi a print-side dot is 0.01 mm, the drawing model's unit.
  orvane::LFXContext context;
  // One inch is 25.4 mm, so 25.4 / 2540 gives 0.01 mm a dot. A position of 500 is then 500 on both
  // sides, and the rectangles below can be compared exactly, with no tolerance for rounding.
  ASSERT_EQ(context.LoadTemplate(bytes.data(), int32_t(bytes.size()), 2540, 1), 0);
  std::vector<const KElement*> printed;
  for (const auto& k : context.elements) {
    // The drawing reader passes over a symbol without content.
    auto* symbol = dynamic_cast<const orvane::KSymbolElement*>(k.get());
    // The cast gives null for anything but a symbol, and those elements are kept. Dropping empty
    // symbols here keeps both lists equally long and aligned. The pointers are borrowed from
    // context, which has to outlive them.
    if (symbol == nullptr || !symbol->defaultText.empty()) printed.push_back(k.get());
  }

  orvane::DPaper paper;
  orvane::DElementMap elements;
  orvane::DrawingStore store;
  kest::test::ScriptedMessageBoxes boxes;
  ASSERT_TRUE(orvane::ReadLfxLabel(bytes.data(), bytes.size(), paper, elements, store, boxes));
  // This has to stop the function on failure: the loop runs over elements but indexes printed, and
  // a longer map would read past the vector's end.
  ASSERT_EQ(elements.size(), printed.size());

  size_t i = 0;
  for (const auto& [id, d] : elements) {
    const KElement& k = *printed[i++];
    // i has already been advanced, so the trace counts elements from 1.
    SCOPED_TRACE(testing::Message() << "element " << i << " kind " << d->kind);
    // Once the kinds differ, the casts in ExpectSameTexts could throw, so the walk ends here.
    ASSERT_EQ(d->kind, DrawingKindOf(k));
    EXPECT_EQ(IsPrintable(*d), k.IsEnabled());
    orvane::DRect drawn;
    d->GetBounds(drawn);
    orvane::KRect dots;
    k.GetDotBounds(dots);
    EXPECT_EQ(drawn.left, dots.left);
    EXPECT_EQ(drawn.top, dots.top);
    if (KeepsTheRecordsSize(*d)) {
      EXPECT_EQ(drawn.right, dots.right);
      EXPECT_EQ(drawn.bottom, dots.bottom);
    }
    // Normalisation is applied to the drawing side only; the print side's rotation is compared as
    // stored, so loading must already have left it in the normalised form.
    EXPECT_EQ(orvane::NormalizeRotation(d->angle), RotationOf(k));
    ExpectSameTexts(*d, k);
  }
}

TEST(DrawingReaderAgreement, ReadsWhatThePrintSideLoads) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> fixtures;
  // Besides right angles, the list has one oblique angle (135) and two outside 0 to 359 (-90 and
  // 450), which exercise the normalisation.
  for (int32_t angle : {0, 90, 135, -90, 450})
    fixtures.emplace_back("every kind " + std::to_string(angle), kest::test::LabelOf(kest::test::EveryKind(angle)).Build());
  fixtures.emplace_back("bound kinds", kest::test::LabelOf(kest::test::BoundKinds()).Build());
  fixtures.emplace_back("turned kinds", kest::test::LabelOf(kest::test::TurnedKinds()).Build());
  fixtures.emplace_back("sample", kest::test::SampleLabel().Build());
  fixtures.emplace_back("sample with QR", kest::test::SampleLabelWithSymbol("QR Code").Build());
  fixtures.emplace_back("scripted text", kest::test::ScriptedTextLabel("function format(r) return 'x' end"));
  fixtures.emplace_back("data grid", kest::test::DataGridLabel());
  for (const auto& [name, bytes] : fixtures) {
    SCOPED_TRACE(name);
    ExpectAgreement(bytes);
  }
}

}  // namespace
