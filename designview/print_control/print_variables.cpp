// UIBasePrint::CollectVariables: what the elements of a loaded template bind, by element kind.

#include "designview/element/d_element.h"
#include "designview/element/d_kinds.h"
#include "common/text/text_convert.h"
#include "designview/print_control/ui_base_print.h"
#include "designview/symbol/d_symbol_element.h"
#include "designview/table/d_grid.h"
#include "designview/text/d_label.h"

namespace orvane {

namespace {

// The binding fields of a text, 1D-barcode or 2D-symbol element.
struct BoundElement {
  const std::u16string& dataSource;
  bool keyword;
  bool formInput;
  FormVariable input;  // its name is the data source
  bool flowBound;
  const std::u16string& flowId;
  uint8_t formatType;
  const std::u16string& format;
};

void AddBoundElement(const BoundElement& e, UIBasePrint& print) {
  if (e.dataSource.empty()) return;
  if (e.keyword) print.keywordNames.push_back(e.dataSource);
  if (e.formInput) print.variables.push_back(e.input);
  if (e.flowBound && !e.flowId.empty()) {
    print.flowIds.insert(e.flowId);
    print.flowMap.emplace(e.dataSource, e.flowId);
  }
  if (!e.format.empty()) print.formats.emplace(e.dataSource, VariableFormat{e.formatType, e.format});
}

// A multi-line text is a multi-line input without options.
void CollectText(const DElement& element, UIBasePrint& print) {
  const auto& text = static_cast<const DLabel&>(element);
  const bool singleLine = text.IsSingleLine();
  const FormVariable input{singleLine ? int(text.inputKind) : input_kind::kMultiLine, text.dataSource,
                           singleLine ? text.inputOptions : std::u16string()};
  AddBoundElement({text.dataSource, text.keyword, text.formInput, input, text.flowBound, text.flowId, text.formatType,
                   text.format},
                  print);
}

// A symbol's input is a one-line text (1D) or a multi-line text (2D), without options.
template <int InputKind>
void CollectSymbol(const DElement& element, UIBasePrint& print) {
  const auto& symbol = static_cast<const DSymbolElement&>(element);
  AddBoundElement({symbol.dataSource, symbol.keyword, symbol.formInput, FormVariable{InputKind, symbol.dataSource, {}},
                   symbol.flowBound, symbol.flowId, symbol.formatType, symbol.format},
                  print);
}

// A paged data table sets the table pages; a later one replaces an earlier one.
void CollectDataTable(const DElement& element, UIBasePrint& print) {
  const auto& grid = static_cast<const DGrid&>(element);
  if (grid.dataSource.empty() || grid.tablePaging == 0 || grid.rowCount < 1) return;
  print.tableRowsPerPage = grid.rowCount;
  WideToUtf8(grid.dataSource, print.tableDataSource);
}

using Collector = void (*)(const DElement& element, UIBasePrint& print);

struct CollectorEntry {
  int kind;
  Collector collect;
};

// One entry per element class that binds data; the other kinds contribute nothing.
constexpr CollectorEntry kCollectors[] = {
    {d_kind::kLabelSingleline, CollectText},
    {d_kind::kLabelMultiline, CollectText},
    {d_kind::kBarcode, CollectSymbol<input_kind::kOneLine>},
    {d_kind::kBarcode2D, CollectSymbol<input_kind::kMultiLine>},
    {d_kind::kGrid, CollectDataTable},
};

}  // namespace

void UIBasePrint::CollectVariables() {
  flowIds.clear();
  keywordNames.clear();
  flowMap.clear();
  formats.clear();
  variables.clear();
  for (const auto& [id, element] : elements) {
    for (const CollectorEntry& entry : kCollectors)
      if (entry.kind == element->kind) entry.collect(*element, *this);
  }
}

}  // namespace orvane
