// The HTML text of the data forms, byte for byte: every kind of input in name order, escaped texts,
// Base64 ids, choice lists, date formats as script text, and the shorter rows of the list.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <memory>

#include "gui/data/forms/form_html.h"
#include "tests/gui/data/form_inputs.h"

namespace gui_test {
namespace {

using orvane::FormInput;
using orvane::FormInputMap;
namespace kind = orvane::input_kind;

// The text with the calendar icon's source replaced by ICON; the icon must be a 16 x 22 PNG.
std::string WithoutIcon(const std::u16string& html) {
  QString text = QString::fromStdU16String(html);
  const QRegularExpression icon(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)"));
  // Each icon is decoded before it is replaced. Data that is no PNG gives a null image of size 0 x
  // 0 and fails the comparison; a text without icons passes through unchanged.
  for (const auto& match : icon.globalMatch(text)) {
    const QImage image = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG");
    EXPECT_EQ(image.size(), QSize(16, 22));
  }
  // The short word keeps the expected texts below readable and independent of how the image was
  // encoded.
  return text.replace(icon, QStringLiteral("ICON")).toStdString();
}

TEST(FormHtml, OneRecordARowAnInput) {
  FormInputMap map;
  // The last argument is the initial value, shown in grey in the third column. In an attribute the
  // quote becomes &#34; and the bracket &lt;, so the value cannot end the attribute early.
  AddInput(map, u"a", kind::kOneLine, u"x\"<y>", u"", u"&old");
  // The line break stays as it is inside the text area, while the apostrophe becomes &#39;.
  AddInput(map, u"b", kind::kMultiLine, u"l1\nl2'");
  // Four items give two options: the one whose text is the number 1 and the bare 3 are skipped.
  // The value "0" matches the second option, which is marked as selected.
  AddInput(map, u"c", kind::kChoice, u"0",
           uR"({"items": [{"text": "是", "value": "1"}, {"text": "否<", "value": "0"}, {"text": 1, "value": "2"}, 3]})");
  AddInput(map, u"d", kind::kDate, u"2024-01-05", uR"({"format": "YYYY'年\"M"})");
  // A format that is not a text is ignored and YYYY-MM-DD takes its place.
  AddInput(map, u"e", kind::kDate, u"", uR"({"format": 5})");
  // The name attributes are the Base64 of the field names, a giving YQ==, so any name can be used
  // in an attribute or a script call without escaping. The heading cell shows the name itself.
  EXPECT_EQ(WithoutIcon(kest::gui::FormTableHtml(map)),
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"margin-top: 10px;margin-bottom: 10px;\">\r\n"
            "<colgroup>\r\n    <col width=\"120\"/>\r\n    <col width=\"220\"/>\r\n    <col width=\"120\"/>\r\n</colgroup>\r\n"
            "    <tr>\r\n        <th>a</th>\r\n        <td>\r\n"
            "<input style=\"width: 200px;height: 22px;\" type=\"text\" name=\"YQ==\" value=\"x&#34;&lt;y&gt;\"/>\r\n"
            "        </td>\r\n        <td style=\"color:#808080;\">&amp;old</td>\r\n    </tr>\r\n"
            "    <tr>\r\n        <th>b</th>\r\n        <td>\r\n"
            "<textarea style=\"width: 200px;height: 60px;\" rows=\"3\" name=\"Yg==\">l1\nl2&#39;</textarea>\r\n"
            "        </td>\r\n        <td style=\"color:#808080;\"></td>\r\n    </tr>\r\n"
            "    <tr>\r\n        <th>c</th>\r\n        <td>\r\n"
            "<select name=\"Yw==\" style=\"width: 200px;height: 22px;\">\r\n"
            "    <option value=\"1\">是</option>\r\n"
            "    <option value=\"0\" selected=\"selected\">否&lt;</option>\r\n"
            "</select>\r\n"
            "        </td>\r\n        <td style=\"color:#808080;\"></td>\r\n    </tr>\r\n"
            "    <tr>\r\n        <th>d</th>\r\n        <td>\r\n"
            "<div style=\"position:relative;width: 200px;height: 22px;\">"
            "<input style=\"width: 200px;height: 22px;position:absolute;left: 0px;top: 0px;z-index: 0;\" type=\"text\" "
            "name=\"ZA==\" value=\"2024-01-05\"/>"
            "<img style=\"width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;z-index: 100;\" src=\"ICON\" "
            "onclick=\"window.external.DatePicker('ZA==','YYYY\\u0027\\u5e74\\u0022M')\"/></div>\r\n"
            "        </td>\r\n        <td style=\"color:#808080;\"></td>\r\n    </tr>\r\n"
            "    <tr>\r\n        <th>e</th>\r\n        <td>\r\n"
            "<div style=\"position:relative;width: 200px;height: 22px;\">"
            "<input style=\"width: 200px;height: 22px;position:absolute;left: 0px;top: 0px;z-index: 0;\" type=\"text\" "
            "name=\"ZQ==\" value=\"\"/>"
            "<img style=\"width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;z-index: 100;\" src=\"ICON\" "
            "onclick=\"window.external.DatePicker('ZQ==','YYYY-MM-DD')\"/></div>\r\n"
            "        </td>\r\n        <td style=\"color:#808080;\"></td>\r\n    </tr>\r\n"
            "</table>\r\n");
  // Without inputs there is no table at all, not one with an empty body.
  EXPECT_EQ(kest::gui::FormTableHtml(FormInputMap()), u"");
}

TEST(FormHtml, ManyRecordsTwoRowsARecord) {
  orvane::FormInputMapArray maps;
  // The reference is to the map on the heap and not to the pointer in the vector, so it stays
  // valid when the second record is added. The two numbers given to the map return as the suffix
  // of its ids, here _0_0.
  auto& first = *maps.maps.emplace_back(std::make_unique<FormInputMap>(0, 0));
  AddInput(first, u"批号", kind::kOneLine, u"A", u"", u"A0");
  // The empty value matches no item, so no option is marked as selected.
  AddInput(first, u"<n>", kind::kChoice, u"", uR"({"items": [{"text": "t", "value": "v"}]})");
  // The numbers 2 and 1 give the suffix _2_1, while the row heading shows 2 because it counts the
  // records from 1.
  auto& second = *maps.maps.emplace_back(std::make_unique<FormInputMap>(2, 1));
  AddInput(second, u"批号", kind::kDate, u"B");
  // The first record has no field of this name, so the list gets neither a column nor a cell for
  // it.
  AddInput(second, u"extra", kind::kMultiLine, u"not shown");
  // Each record takes two rows, inputs above and initial values below in grey, which is why its
  // number spans both. Columns go by name, with <n> before 批号. Two details differ from the single
  // form and count in a byte comparison: a space after the comma in the DatePicker call, and no
  // line break after the closing table tag.
  EXPECT_EQ(WithoutIcon(kest::gui::ListTableHtml(maps)),
            "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" style=\"margin-top: 10px;margin-bottom: 10px;\">\r\n"
            "    <tr>\r\n        <th width=\"50\" align=\"center\">行号</th>\r\n"
            "        <th width=\"150\" align=\"center\">&lt;n&gt;</th>\r\n"
            "        <th width=\"150\" align=\"center\">批号</th>\r\n    </tr>\r\n"
            "    <tr>\r\n        <th align=\"center\" rowspan=\"2\">1</th>\r\n"
            "        <td align=\"center\"><select name=\"PG4+_0_0\" style=\"width: 140px;height: 22px;\">"
            "<option value=\"v\">t</option></select>        </td>\r\n"
            "        <td align=\"center\"><input style=\"width: 140px;\" type=\"text\" id=\"5om55Y+3_0_0\" value=\"A\"/>"
            "        </td>\r\n    </tr>\r\n"
            "<tr><td align=\"center\" style=\"color:#808080;\"></td>\r\n"
            "<td align=\"center\" style=\"color:#808080;\">A0</td>\r\n</tr>\r\n"
            "    <tr>\r\n        <th align=\"center\" rowspan=\"2\">2</th>\r\n"
            "        <td align=\"center\"><div style=\"position:relative;width: 140px;height: 22px;\">"
            "<input style=\"width: 140px;height: 22px;position:absolute;left: 0px;top: 0px;z-index: 0;\" type=\"text\" "
            "name=\"5om55Y+3_2_1\" value=\"B\"/>"
            "<img style=\"width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;z-index: 100;\" src=\"ICON\" "
            "onclick=\"window.external.DatePicker('5om55Y+3_2_1', 'YYYY-MM-DD')\"/></div>        </td>\r\n"
            "    </tr>\r\n"
            "<tr><td align=\"center\" style=\"color:#808080;\"></td>\r\n</tr>\r\n"
            "</table>");
  // No records give an empty text, without even the heading row.
  EXPECT_EQ(kest::gui::ListTableHtml(orvane::FormInputMapArray()), u"");
}

}  // namespace
}  // namespace gui_test
