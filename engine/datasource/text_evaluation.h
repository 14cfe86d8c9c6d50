#pragma once
// Element text from a data-source list and a print record: constant pieces and record
// members (through their format rules) joined (kind 1), or GS1 application identifiers with
// their values as a human-readable or a barcode data text (kind 2).

#include <json/value.h>

#include <string>
#include <vector>

namespace orvane {

class LuaData;

// out is cleared first. False for a record that is neither null nor an object, a rules that is
// no usable list, or another kind; true otherwise, whatever the pieces yielded (a piece whose
// member is missing or whose rule fails adds nothing). Kind 2 writes "(" AI ")" value with
// humanReadable, else the GS1 data text with GS before the first AI and after each AI that is
// not of predefined length.
bool EvaluateText(LuaData* data, bool humanReadable, int kind, const std::u16string& rules,
                  const Json::Value& record, std::u16string& out);

// The data to encode and the display text (entries with a filterType stay out of it). Kind 2
// without humanReadable: GS separators with gsSeparators, otherwise the Code 128 form with the
// FNC1 mark U+FF1A and each AI in U+FF08 U+FF09.
bool EvaluateCodeText(LuaData* data, bool humanReadable, bool gsSeparators, int kind, const std::u16string& rules,
                      const Json::Value& record, std::u16string& text, std::u16string& displayText);

// Record `index` of records (records itself for null or an object and index 0); false with the
// outputs untouched when there is none.
bool EvaluateTextAt(LuaData* data, int kind, const std::u16string& rules, const Json::Value& records, int index,
                    std::u16string& out);
bool EvaluateCodeTextAt(LuaData* data, bool gsSeparators, int kind, const std::u16string& rules,
                        const Json::Value& records, int index, std::u16string& text, std::u16string& displayText);

// The non-empty data-source names of the list in order (duplicates kept); true when the
// rules is a non-empty list of kind 1 or 2.
bool ParseDataSourceItems(int kind, const std::u16string& rules, std::vector<std::string>& names);
// Those names joined with CR LF.
bool ListDataSourceNames(int kind, const std::u16string& rules, std::u16string& out);

}  // namespace orvane
