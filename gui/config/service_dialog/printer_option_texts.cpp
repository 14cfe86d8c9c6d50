/*
 * Translates print option names and values through two constant tables. OptionLabel and ChoiceText
 * both search with Find, which returns null for an unknown key, and each then falls back to text
 * from its caller. Keys must match exactly, case included.
 */
#include "gui/config/service_dialog/printer_option_texts.h"

#include <string_view>

namespace kest::gui {
namespace {

struct Text {
  std::string_view key;
  const char* text;
};

constexpr Text kOptionLabels[] = {
    {"media", "纸张："},          {"media-source", "纸张来源："},    {"media-type", "纸张类型："},
    {"orientation-requested", "方向："}, {"print-quality", "打印质量："}, {"printer-resolution", "分辨率："},
    {"print-color-mode", "颜色模式："}, {"sides", "双面打印："},      {"output-bin", "出纸槽："},
};

// "option=value".
constexpr Text kChoiceTexts[] = {
    {"orientation-requested=3", "纵向"},
    {"orientation-requested=4", "横向"},
    {"orientation-requested=5", "反向横向"},
    {"orientation-requested=6", "反向纵向"},
    {"print-quality=3", "草稿"},
    {"print-quality=4", "普通"},
    {"print-quality=5", "高质量"},
    {"print-color-mode=monochrome", "黑白"},
    {"print-color-mode=color", "彩色"},
    {"print-color-mode=auto", "自动"},
    {"sides=one-sided", "单面"},
    {"sides=two-sided-long-edge", "双面（长边翻转）"},
    {"sides=two-sided-short-edge", "双面（短边翻转）"},
};

// A linear search that returns the first match; the result points to a string literal, so it stays
// valid.
const char* Find(const Text* table, size_t count, std::string_view key) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].key == key) return table[i].text;
  return nullptr;
}

}  // namespace

QString OptionLabel(const std::string& option) {
  const char* text = Find(kOptionLabels, std::size(kOptionLabels), option);
  // An unknown option keeps its own name with the full-width colon added: `finishings` becomes
  // `finishings：`.
  return text != nullptr ? QString::fromUtf8(text) : QString::fromStdString(option + "：");
}

QString ChoiceText(const std::string& option, const std::string& value, const std::string& serverText) {
  // The option is part of the key because values repeat between options: `4` is 横向 under
  // `orientation-requested` but 普通 under `print-quality`. An unknown pair shows serverText.
  const char* text = Find(kChoiceTexts, std::size(kChoiceTexts), option + "=" + value);
  return QString::fromUtf8(text != nullptr ? text : serverText.c_str());
}

}  // namespace kest::gui
