#pragma once
// A stand-in for the print engine's cell evaluations, for the grid tests of the element model: a
// member's text as the print data shows it, and a format "=KEY" that yields "<" + member + ">".

#include <string>

#include <json/value.h>

#include "common/text/text_convert.h"
#include "label/grid/grid_cell_source.h"

namespace kest::test {

class FakeCellSource : public orvane::GridCellSource {
 public:
  bool EvaluateText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                    std::u16string& out) override {
    ++evaluations;
    lastRowHadRoot = row.isObject() && row.isMember("$根对象$");
    if (format.size() < 2 || format[0] != u'=') return false;
    std::u16string member;
    if (!MemberText(row, format.substr(1), member)) return true;
    out = u"<" + member + u">";
    return true;
  }
  bool EvaluateCodeText(uint8_t kind, const std::u16string& format, const Json::Value& row, std::u16string& value,
                        std::u16string& display) override {
    if (!EvaluateText(kind, format, row, value)) return false;
    display = u"#" + value;
    return true;
  }
  bool MemberText(const Json::Value& row, const std::u16string& key, std::u16string& out) override {
    std::string name;
    WideToUtf8(key, name);
    if (!row.isObject() || !row.isMember(name) || row[name].isNull()) return false;
    const Json::Value& v = row[name];
    const std::string text = v.isString() ? v.asString() : v.isObject() ? "[JsonObject]" : v.toStyledString();
    out.clear();
    Utf8ToWideN(text.data(), static_cast<int>(text.size()), out);
    while (!out.empty() && out.back() == u'\n') out.pop_back();
    return true;
  }

  int evaluations = 0;
  bool lastRowHadRoot = false;
};

}  // namespace kest::test
