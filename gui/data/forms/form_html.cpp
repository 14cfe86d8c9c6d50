/*
 * Generates the HTML of the data forms: a fixed page frame and two kinds of table to go in it, one
 * for a single record and one for many. Both tables draw their controls through Widget, which
 * picks the markup by input kind and takes the differences between the tables from a WidgetStyle.
 * Names, values and option texts are escaped on their way into the markup, while element ids are
 * built from Base64 text. The dialogs read values back by the same id functions, so an id depends
 * only on the name and the record's indexes.
 */
#include "gui/data/forms/form_html.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <json/value.h>

#include <vector>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"

namespace kest::gui {
namespace {

using orvane::FormInput;
namespace kind = orvane::input_kind;

std::u16string U(const char* utf8) { return Utf8ToWide(utf8); }
std::u16string Number(int value) { return QString::number(value).toStdU16String(); }

std::u16string Escaped(const std::u16string& text) {
  std::u16string escaped;
  XmlEscape(text, escaped);
  return escaped;
}

// A text inside a single-quoted script string inside a double-quoted attribute: everything but
// letters, digits and a few plain signs becomes a \uXXXX escape, so the text can end neither.
std::u16string ScriptStringText(const std::u16string& text) {
  std::u16string out;
  for (const char16_t c : text) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                       c == u' ' || c == u'-' || c == u'_' || c == u'.' || c == u':' || c == u'/' || c == u',';
    if (plain) {
      out += c;
    } else {
      out += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0')).toStdU16String();
    }
  }
  return out;
}

// The calendar icon: 16 x 22 pixels, a PNG in the page itself.
const std::u16string& CalendarIconSource() {
  // Drawn and encoded on the first call only; later date inputs reuse the string.
  static const std::u16string source = [] {
    QImage icon(16, 22, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.fillRect(1, 5, 14, 13, Qt::white);
    painter.fillRect(1, 5, 14, 4, QColor(0x5C, 0xAA, 0xE6));
    painter.setPen(QColor(0x47, 0x98, 0xD6));
    // A one-pixel outline of 13 x 12 covers 14 x 13 pixels, exactly the area filled above.
    painter.drawRect(1, 5, 13, 12);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    // Three rows (y 11, 13, 15) of four dots (x 3, 6, 9, 12) stand for the days.
    for (int y = 11; y <= 15; y += 2)
      for (int x = 3; x <= 12; x += 3) painter.drawPoint(x, y);
    // Painting must end before the image is saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return (QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())).toStdU16String();
  }();
  return source;
}

// One entry of a drop-down list: value is compared with the input's value and text is what the
// user sees.
struct Choice {
  std::u16string value;
  std::u16string text;
};

// The items of {"items": [{"text", "value"}, ...]}; elements without both texts are skipped.
std::vector<Choice> ChoicesOf(const FormInput& input) {
  std::vector<Choice> choices;
  std::string utf8;
  Json::Value options;
  WideToUtf8(input.inputOptions, utf8);
  // Options that are empty, malformed or not an object give a list without entries instead of an
  // error.
  if (!orvane::ParseJsonBytes(utf8.data(), utf8.size(), options) || !options.isObject()) return choices;
  const Json::Value& items = options["items"];
  if (!items.isArray()) return choices;
  for (const Json::Value& item : items) {
    // The object test comes first because looking up a member by name is valid only on an object.
    if (!item.isObject() || !item["text"].isString() || !item["value"].isString()) continue;
    choices.push_back({Utf8ToWide(item["value"].asString()), Utf8ToWide(item["text"].asString())});
  }
  return choices;
}

// "YYYY-MM-DD", or the string member "format" of the input's options.
std::u16string DateFormatOf(const FormInput& input) {
  std::string utf8;
  Json::Value options;
  WideToUtf8(input.inputOptions, utf8);
  // Parsing and both type tests must succeed in this order; otherwise the default format below
  // applies.
  if (orvane::ParseJsonBytes(utf8.data(), utf8.size(), options) && options.isObject() && options["format"].isString())
    return Utf8ToWide(options["format"].asString());
  return u"YYYY-MM-DD";
}

// The widgets of both tables differ in width, line ends, the list's space in the date call and the
// attribute a one-line input is named by.
struct WidgetStyle {
  // Pixels as bare digits, since Widget adds the unit where it splices the number into a style.
  const char* width;
  const char16_t* lineEnd;
  const char16_t* dateArgumentGap;
  const char* oneLineStyle;
  const char* oneLineAttribute;
};

// The form names a one-line input by its name attribute, the list by id. The other kinds use name
// in both tables, so whatever reads the page has to find elements by either.
constexpr WidgetStyle kFormStyle = {"200", u"\r\n", u"", "width: 200px;height: 22px;", "name"};
constexpr WidgetStyle kListStyle = {"140", u"", u" ", "width: 140px;", "id"};

// Returns the markup of one control. The id goes in unescaped, also inside the script call of a
// date input, so callers must pass one made by InputElementId or ListElementId.
std::u16string Widget(const FormInput& input, const std::u16string& id, const WidgetStyle& style) {
  const std::u16string width = U(style.width);
  // Escaped once here for both uses, as the text of a textarea and as a quoted attribute.
  const std::u16string value = Escaped(input.value);
  std::u16string html;
  switch (input.inputKind) {
    case kind::kMultiLine:
      html = u"<textarea style=\"width: " + width + u"px;height: 60px;\" rows=\"3\" name=\"" + id + u"\">" + value +
             u"</textarea>" + style.lineEnd;
      break;
    case kind::kChoice:
      html = u"<select name=\"" + id + u"\" style=\"width: " + width + u"px;height: 22px;\">" + style.lineEnd;
      // The option equal to the stored value is marked as selected. If none is equal, no mark is
      // written and the browser makes its own choice, normally the first option.
      for (const Choice& choice : ChoicesOf(input)) {
        // An empty line end marks the compact list style, which also goes without the indentation.
        html += std::u16string(*style.lineEnd != u'\0' ? u"    " : u"") + u"<option value=\"" + Escaped(choice.value) +
                (choice.value == input.value ? u"\" selected=\"selected\">" : u"\">") + Escaped(choice.text) +
                u"</option>" + style.lineEnd;
      }
      html += std::u16string(u"</select>") + style.lineEnd;
      break;
    case kind::kDate:
      // The input and the icon are both placed absolutely within the div, with the higher z-index
      // keeping the icon on top and clickable. The icon passes the id and the date format to the
      // date picker.
      html = u"<div style=\"position:relative;width: " + width + u"px;height: 22px;\">" + u"<input style=\"width: " +
             width + u"px;height: 22px;position:absolute;left: 0px;top: 0px;z-index: 0;\" type=\"text\" name=\"" + id +
             u"\" value=\"" + value + u"\"/>" +
             u"<img style=\"width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;z-index: 100;\" src=\"" +
             CalendarIconSource() + u"\" onclick=\"window.external.DatePicker('" + id + u"'," + style.dateArgumentGap +
             u"'" + ScriptStringText(DateFormatOf(input)) + u"')\"/>" + u"</div>" + style.lineEnd;
      break;
    // Any kind not handled above is edited as a single line of text.
    default:
      html = u"<input style=\"" + U(style.oneLineStyle) + u"\" type=\"text\" " + U(style.oneLineAttribute) + u"=\"" +
             id + u"\" value=\"" + value + u"\"/>" + style.lineEnd;
      break;
  }
  return html;
}

}  // namespace

// The div divContent is empty here, as the tables are made separately by FormTableHtml and
// ListTableHtml. The buttons have ids but no click handlers in the markup.
std::u16string FormPageHtml() {
  return U(R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8"/>
<style>
#divContent table { margin-left: auto; margin-right: auto; }
button { width: 100px; margin-right: 10px; }
</style>
</head>
<body id="CDataForm" style="background-color: #f6f6f6; margin: 0; width: 100%; height: 100%;">
<table border="0" cellpadding="0" cellspacing="0" style="width: 100%; height: 100%;">
    <tr>
        <td><div id="divContent" style="width: 100%; height: 100%; overflow: auto; text-align: center;"></div></td>
    </tr>
    <tr style="height: 32px;">
        <td align="right"><button id="ButtonOK">确定</button><button id="ButtonCancel">取消</button></td>
    </tr>
</table>
</body>
</html>
)");
}

std::u16string InputElementId(const std::u16string& name) {
  std::u16string id;
  // Encoding lets a name with quotes, spaces or Chinese characters serve as an attribute value.
  WideToBase64(name, id);
  return id;
}

std::u16string ListElementId(const std::u16string& name, const orvane::FormInputMap& map) {
  // The record with pageIndex 0 and recordIndex 2 gets ids ending in _0_2. The same name occurs in
  // many records, so each record needs its own pair of indexes to keep the ids distinct.
  return InputElementId(name) + u"_" + Number(map.pageIndex) + u"_" + Number(map.recordIndex);
}

std::u16string FormTableHtml(const orvane::FormInputMap& map) {
  if (map.inputs.empty()) return {};
  // The columns take 120 + 220 + 120 = 460 pixels for name, control and initial value; the
  // 200-pixel controls fit the middle one.
  std::u16string html = U(
      "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"margin-top: 10px;margin-bottom: 10px;\">\r\n"
      "<colgroup>\r\n    <col width=\"120\"/>\r\n    <col width=\"220\"/>\r\n    <col width=\"120\"/>\r\n"
      "</colgroup>\r\n");
  for (const auto& [name, input] : map.inputs) {
    html += u"    <tr>\r\n        <th>" + Escaped(name) + u"</th>\r\n        <td>\r\n" +
            Widget(*input, InputElementId(name), kFormStyle) + u"        </td>\r\n" +
            u"        <td style=\"color:#808080;\">" + Escaped(input->initialValue) + u"</td>\r\n    </tr>\r\n";
  }
  return html + u"</table>\r\n";
}

std::u16string ListTableHtml(const orvane::FormInputMapArray& maps) {
  if (maps.maps.empty()) return {};
  // The first record alone decides the columns; names found only in later records are not shown.
  const orvane::FormInputMap& first = *maps.maps.front();
  std::u16string html = U(
      "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" style=\"margin-top: 10px;margin-bottom: 10px;\">\r\n"
      "    <tr>\r\n        <th width=\"50\" align=\"center\">行号</th>\r\n");
  for (const auto& entry : first.inputs)
    html += u"        <th width=\"150\" align=\"center\">" + Escaped(entry.first) + u"</th>\r\n";
  html += u"    </tr>\r\n";
  // Rows are numbered from 1 in display order, independently of recordIndex.
  int number = 0;
  for (const auto& map : maps.maps) {
    html += u"    <tr>\r\n        <th align=\"center\" rowspan=\"2\">" + Number(++number) + u"</th>\r\n";
    // Each record takes two table rows, controls above and initial values below, with the number
    // cell spanning both. The second row is collected here while the first is written.
    std::u16string initialRow;
    for (const auto& entry : first.inputs) {
      const auto found = map->inputs.find(entry.first);
      // Skipping adds a cell to neither row, so each initial value stays under its own control.
      if (found == map->inputs.end()) continue;
      html += u"        <td align=\"center\">" + Widget(*found->second, ListElementId(entry.first, *map), kListStyle) +
              u"        </td>\r\n";
      initialRow += u"<td align=\"center\" style=\"color:#808080;\">" + Escaped(found->second->initialValue) +
                    u"</td>\r\n";
    }
    html += u"    </tr>\r\n<tr>" + initialRow + u"</tr>\r\n";
  }
  return html + u"</table>";
}

}  // namespace kest::gui
