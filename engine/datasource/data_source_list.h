#pragma once
// The data-source list of an element: a JSON list of pieces (kind 1) or of GS1
// application identifiers with their values (kind 2), each optionally with a format rule.

#include <memory>
#include <string>
#include <vector>

#include "engine/format/format_item.h"

namespace orvane {

enum ListKind : int { kValueList = 1, kCodeValueList = 2 };

struct DataSourceItem {
  bool valueExt = false;  // the constant holds control-character names
  int formatKind = kFormatNone;
  int filterType = 0;  // non-zero: not part of the display text
  std::string value;   // constant used when datasource is empty
  std::string datasource;
  std::string format;
  std::shared_ptr<LFXFormatItem> item;
};

struct CodeValueItem {
  int formatKind = kFormatNone;
  int filterType = 0;
  int codeStyle = 0;   // non-zero: the display text shows the code without parentheses
  int valueStyle = 0;  // non-zero: the display text ends the entry with CR LF
  std::string code;
  std::string value;
  std::string datasource;
  std::string format;
  std::shared_ptr<LFXFormatItem> item;
};

// The rule of a format kind (1 text, 2 date, 3 number) loaded from its JSON text; null for
// another kind or a text that does not load.
std::shared_ptr<LFXFormatItem> LoadFormatItem(int kind, const std::string& formatText);

// Clear the list and fill it from the rule text; elements that are not objects or lack a required
// key of its type are skipped. True when the list is not empty.
bool ParseDataSourceList(const std::u16string& rules, std::vector<DataSourceItem>& list);
bool ParseCodeValueList(const std::u16string& rules, std::vector<CodeValueItem>& list);

}  // namespace orvane
