// The data forms in the real web view: the inputs written into the page, typing and OK copying the
// values back, Enter only in a text area, names of any characters still addressing their elements,
// choice lists, the date picker filling a date input, a hostile date format kept as text, what the
// page can reach of the dialog, and the list of many records.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <memory>

#include "common/datetime/date_time.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"
#include "platform/clock/clock.h"
#include "gui/data/date_picker/date_picker_dlg.h"
#include "gui/data/forms/data_form_dlg.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/gui/data/form_inputs.h"

namespace gui_test {
namespace {

using kest::gui::CDataFormDlg;
using kest::gui::CDataListDlg;
using kest::gui::HtmlFormDialog;
using orvane::FormInput;
using orvane::FormInputMap;
namespace kind = orvane::input_kind;

// The page runs apart from the test and answers through the event loop, so qWait has to keep that
// loop turning between checks. The condition is tested before the clock, so one that already holds
// returns true at once.
bool WaitUntil(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// The script's result in the page's own world.
QVariant Js(HtmlFormDialog& dialog, const QString& code) {
  QVariant result;
  bool done = false;
  // runJavaScript returns before the script has run. A separate flag marks the answer, because a
  // script may rightly give null, which would look like no answer yet.
  dialog.View()->page()->runJavaScript(code, QWebEngineScript::MainWorld, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  EXPECT_TRUE(WaitUntil([&] { return done; })) << code.toStdString();
  return result;
}

// Looks for an id first and then for a name, since the list form is addressed by id and the single
// form by name. A missing element gives an empty string, just as an empty field does. The text
// goes into the script unescaped, so pass Base64 names, as Id() makes them.
QString ValueOf(HtmlFormDialog& dialog, const QString& id) {
  return Js(dialog, QStringLiteral("(function(e){return e ? e.value : null;})(document.getElementById('%1') || "
                                   "document.getElementsByName('%1')[0])")
                        .arg(id))
      .toString();
}

// The page loads after the dialog is shown; before its content is written there are no elements to
// find or click.
void Open(HtmlFormDialog& dialog) {
  ShowAndWait(dialog);
  ASSERT_TRUE(WaitUntil([&] { return dialog.ContentWritten(); })) << "the page did not load";
}

// A real left click on the middle of the first element the selector finds.
void ClickElement(HtmlFormDialog& dialog, const QString& selector) {
  // Writing the selector as a JSON array makes it a valid script literal whatever quotes it holds;
  // the script takes it out again with [0].
  const QByteArray literal = QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact);
  // The middle is measured from the page's visible area and used as a widget position. This needs
  // an unzoomed view and an element that is in sight, because nothing is scrolled here.
  const QVariantList box = Js(dialog, QStringLiteral("(function(){var r = document.querySelector(%1[0])"
                                                     ".getBoundingClientRect(); return [r.left + r.width / 2, "
                                                     "r.top + r.height / 2];})()")
                                          .arg(QString::fromUtf8(literal)))
                               .toList();
  ASSERT_EQ(box.size(), 2) << selector.toStdString();
  // The web view passes input to an inner widget, its focus proxy; events sent to the view itself
  // would not reach the page.
  QWidget* surface = dialog.View()->focusProxy();
  ASSERT_NE(surface, nullptr);
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(int(box[0].toDouble()), int(box[1].toDouble())));
}

// Keys go to whatever has the focus in the page, so callers first wait until FocusedId() names the
// intended input.
void TypeKeys(HtmlFormDialog& dialog, const char* keys) { QTest::keyClicks(dialog.View()->focusProxy(), keys); }

QString FocusedId(HtmlFormDialog& dialog) {
  return Js(dialog, QStringLiteral("document.activeElement ? (document.activeElement.id || "
                                   "document.activeElement.name || '') : ''"))
      .toString();
}

// The form names its elements by the Base64 text of the input's name. That leaves letters, digits,
// +, / and =, which need no escaping inside a quoted selector.
QString Id(const std::u16string& name) {
  std::u16string id;
  WideToBase64(name, id);
  return QString::fromStdU16String(id);
}

// at() throws for an unknown name, so a misspelt one fails the test instead of adding an entry.
std::u16string Value(const FormInputMap& map, const std::u16string& name) { return map.inputs.at(name)->value; }

// Holds the characters that HTML treats specially and both kinds of quotes, so a missed escape
// would break the markup or the lookup.
const std::u16string kOddName = u"<a & \"b\" 'c'>";

// Answers the date picker once it shows: OK or Cancel with a real click.
class PickerAnswer {
 public:
  // Create it before the click that opens the picker: the timer then goes on running inside the
  // picker's own event loop. It is a member and the sender of the signal, so the lambda cannot run
  // after this object is gone.
  explicit PickerAnswer(bool ok) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, ok] {
      // The cast passes over other modal windows, and with none open the pointer is null; the
      // timer then tries again 20 ms later.
      auto* picker = dynamic_cast<kest::gui::CDatePickerDlg*>(QApplication::activeModalWidget());
      if (picker == nullptr || !picker->isVisible()) return;
      // Stopped before the click, so that a further tick cannot answer a second time.
      timer_.stop();
      answered = true;
      Click(*picker, ok ? "ok" : "cancel");
    });
    timer_.start();
  }
  bool answered = false;

 private:
  QTimer timer_;
};

std::u16string Today(const char16_t* format) {
  std::u16string text;
  int64_t midnight = 0;
  const QDate today = QDate::currentDate();
  kest::clock::LocalTime local;
  local.year = today.year();
  // QDate counts months from 1 and LocalTime from 0, so July is 7 there and 6 here.
  local.monthIndex = today.month() - 1;
  local.day = today.day();
  EXPECT_TRUE(kest::clock::FromLocalTime(local, midnight));
  EXPECT_TRUE(FormatDateMoment(midnight, format, text));
  return text;
}

TEST(DataForm, ShowsTheInputsAndOkCopiesWhatWasTyped) {
  CDataFormDlg dialog;
  AddInput(dialog.inputs, u"批号", kind::kOneLine, u"A-1", u"", u"A-0");
  AddInput(dialog.inputs, kOddName, kind::kOneLine, u"x&y");
  AddInput(dialog.inputs, u"备注", kind::kMultiLine, u"<b>第一行</b>");
  // The third item has a value but no text. It gets no option, so the list below has two entries,
  // not three.
  AddInput(dialog.inputs, u"状态", kind::kChoice, u"none",
           uR"({"items": [{"text": "合格", "value": "ok"}, {"text": "不合格", "value": "bad"}, {"value": "skipped"}]})");
  AddInput(dialog.inputs, u"等级", kind::kChoice, u"bad", u"not JSON");
  Open(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("编辑打印数据"));
  // Escaped texts show as they are; the odd name still addresses its input.
  EXPECT_EQ(Js(dialog, QStringLiteral("Array.from(document.querySelectorAll('th')).map(e => e.textContent).join('|')"))
                .toString(),
            QString::fromStdU16String(kOddName) + QStringLiteral("|备注|批号|状态|等级"));
  EXPECT_EQ(ValueOf(dialog, Id(u"备注")), QStringLiteral("<b>第一行</b>"));
  EXPECT_EQ(ValueOf(dialog, Id(kOddName)), QStringLiteral("x&y"));
  // The last argument given to AddInput for this input, A-0, is shown in the cell after the one
  // with the field.
  EXPECT_EQ(Js(dialog, QStringLiteral("document.getElementsByName('%1')[0].parentElement.nextElementSibling.textContent")
                           .arg(Id(u"批号")))
                .toString(),
            QStringLiteral("A-0"));
  // A value no option has shows the first option; options text that is not JSON gives none.
  EXPECT_EQ(ValueOf(dialog, Id(u"状态")), QStringLiteral("ok"));
  EXPECT_EQ(Js(dialog, QStringLiteral("document.getElementsByName('%1')[0].options.length").arg(Id(u"状态"))).toInt(), 2);
  EXPECT_EQ(Js(dialog, QStringLiteral("document.getElementsByName('%1')[0].options.length").arg(Id(u"等级"))).toInt(), 0);

  ClickElement(dialog, QStringLiteral("[name='%1']").arg(Id(u"批号")));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == Id(u"批号"); }));
  // Typing adds to what is there: the click lands behind the short text, so "A-1" becomes "A-1-2".
  TypeKeys(dialog, "-2");
  ClickElement(dialog, QStringLiteral("[name='%1']").arg(Id(kOddName)));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == Id(kOddName); }));
  TypeKeys(dialog, "!");
  QTest::qWait(500);  // the view paints what was typed
  SaveScreenshot(dialog, "data_form");
  ClickElement(dialog, QStringLiteral("#ButtonOK"));
  // The click on OK travels from the page to the dialog through the event loop, so the result is
  // not there at once.
  ASSERT_TRUE(WaitUntil([&] { return dialog.result() == QDialog::Accepted; }));
  EXPECT_EQ(Value(dialog.inputs, u"批号"), u"A-1-2");
  EXPECT_EQ(Value(dialog.inputs, kOddName), u"x&y!");
  EXPECT_EQ(Value(dialog.inputs, u"备注"), u"<b>第一行</b>");
  // This list was not touched, yet its stored "none" becomes "ok": OK copies what the page shows,
  // and that was the first option.
  EXPECT_EQ(Value(dialog.inputs, u"状态"), u"ok");
  // A select without options has no value to give: its text is empty.
  EXPECT_EQ(Value(dialog.inputs, u"等级"), u"");
}

TEST(DataForm, EnterEndsNothingAndStartsALineOnlyInATextArea) {
  CDataFormDlg dialog;
  AddInput(dialog.inputs, u"a", kind::kOneLine, u"one");
  AddInput(dialog.inputs, u"b", kind::kMultiLine, u"");
  AddInput(dialog.inputs, u"c", kind::kChoice, u"2", uR"({"items": [{"text": "1", "value": "1"}, {"text": "2", "value": "2"}]})");
  Open(dialog);
  for (const char* name : {"a", "c"}) {
    ClickElement(dialog, QStringLiteral("[name='%1']").arg(Id(Utf8ToWide(name))));
    // The click has opened the list, which would take the Return key for itself. Escape closes it,
    // and must not close the dialog.
    if (name[0] == 'c') QTest::keyClick(dialog.View()->focusProxy(), Qt::Key_Escape);  // the list's popup
    ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == Id(Utf8ToWide(name)); })) << name;
    QTest::keyClick(dialog.View()->focusProxy(), Qt::Key_Return);
    // A wrongly accepted dialog would close a moment later, so checking at once would prove
    // nothing.
    QTest::qWait(300);
    EXPECT_TRUE(IsOpen(dialog)) << name;
  }
  ClickElement(dialog, QStringLiteral("textarea"));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == Id(u"b"); }));
  TypeKeys(dialog, "x");
  QTest::keyClick(dialog.View()->focusProxy(), Qt::Key_Return);
  TypeKeys(dialog, "y");
  // Return between the two letters has to show up as one line break in the text area, while the
  // dialog stays open.
  ASSERT_TRUE(WaitUntil([&] { return ValueOf(dialog, Id(u"b")) == QStringLiteral("x\ny"); }));
  EXPECT_TRUE(IsOpen(dialog));
  ClickElement(dialog, QStringLiteral("#ButtonOK"));
  ASSERT_TRUE(WaitUntil([&] { return dialog.result() == QDialog::Accepted; }));
  EXPECT_EQ(Value(dialog.inputs, u"a"), u"one");
  EXPECT_EQ(Value(dialog.inputs, u"b"), u"x\ny");
  EXPECT_EQ(Value(dialog.inputs, u"c"), u"2");
}

TEST(DataForm, TheDatePickerFillsTheDateInputInItsFormat) {
  CDataFormDlg dialog;
  // The stored date does not follow the format given beside it. It is shown unchanged until a date
  // is picked.
  AddInput(dialog.inputs, u"生产日期", kind::kDate, u"2020-01-01", uR"({"format": "YYYY年MM月DD日"})");
  // The options set no format, so a picked date is written as YYYY-MM-DD.
  AddInput(dialog.inputs, u"有效期", kind::kDate, u"", u"{}");
  Open(dialog);
  // The picture that opens the picker stands behind the input under the same parent, hence the ~
  // in the selector.
  const QString produced = QStringLiteral("[name='%1'] ~ img").arg(Id(u"生产日期"));
  {
    PickerAnswer cancel(false);
    ClickElement(dialog, produced);
    ASSERT_TRUE(WaitUntil([&] { return cancel.answered; }));
  }
  // Leaves time for a wrong write to reach the page before the value is compared.
  QTest::qWait(200);
  EXPECT_EQ(ValueOf(dialog, Id(u"生产日期")), QStringLiteral("2020-01-01"));
  {
    PickerAnswer ok(true);
    ClickElement(dialog, produced);
    ASSERT_TRUE(WaitUntil([&] { return ok.answered; }));
  }
  const QString day = QString::fromStdU16String(Today(u"YYYY年MM月DD日"));
  ASSERT_TRUE(WaitUntil([&] { return ValueOf(dialog, Id(u"生产日期")) == day; }));
  {
    PickerAnswer ok(true);
    ClickElement(dialog, QStringLiteral("[name='%1'] ~ img").arg(Id(u"有效期")));
    ASSERT_TRUE(WaitUntil([&] { return ok.answered; }));
  }
  const QString plain = QString::fromStdU16String(Today(u"YYYY-MM-DD"));
  ASSERT_TRUE(WaitUntil([&] { return ValueOf(dialog, Id(u"有效期")) == plain; }));
  // Compares with Qt's own formatting, so that an error in Today() or its formatter cannot hide by
  // being on both sides.
  EXPECT_EQ(plain, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  ClickElement(dialog, QStringLiteral("#ButtonOK"));
  ASSERT_TRUE(WaitUntil([&] { return dialog.result() == QDialog::Accepted; }));
  EXPECT_EQ(Value(dialog.inputs, u"生产日期"), day.toStdU16String());
}

TEST(DataForm, AHostileDateFormatStaysTextAndThePageReachesOnlyTheDatePicker) {
  // Contains the endings of a single-quoted script string, a double-quoted attribute and a script
  // element. Had one of them taken effect, the page's title would change or the click on the
  // picture would fail.
  const std::u16string hostile = u"');document.title='owned';('\\\" onmouseover=\"document.title='owned'</script>";
  CDataFormDlg dialog;
  // Backslashes are doubled before quotes are escaped. In the other order, the backslashes added
  // for the quotes would be doubled too and the JSON would no longer hold the same text.
  AddInput(dialog.inputs, u"d", kind::kDate, u"", uR"({"format": ")" +
                                                      Utf8ToWide(QString::fromStdU16String(hostile)
                                                                     .replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
                                                                     .replace(QStringLiteral("\""), QStringLiteral("\\\""))
                                                                     .toStdString()) +
                                                      u"\"}");
  Open(dialog);
  const QString title = Js(dialog, QStringLiteral("document.title")).toString();
  {
    PickerAnswer ok(true);
    ClickElement(dialog, QStringLiteral("img"));
    ASSERT_TRUE(WaitUntil([&] { return ok.answered; }));
  }
  // The format goes through the same formatter, so letters in it that are read as parts of a date
  // are replaced on both sides.
  const QString expected = QString::fromStdU16String(Today(hostile.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return ValueOf(dialog, Id(u"d")) == expected; })) << ValueOf(dialog, Id(u"d")).toStdString();
  EXPECT_EQ(Js(dialog, QStringLiteral("document.title")).toString(), title);
  // The page's world has window.external with DatePicker alone and no way to the dialog's channel.
  EXPECT_EQ(Js(dialog, QStringLiteral("Object.keys(window.external).join(',')")).toString(), QStringLiteral("DatePicker"));
  // typeof gives "undefined" for a name that does not exist, where using the name itself would
  // raise an error.
  EXPECT_EQ(Js(dialog, QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
  EXPECT_EQ(Js(dialog, QStringLiteral("typeof QWebChannel")).toString(), QStringLiteral("undefined"));
}

TEST(DataForm, CancelLeavesTheInputs) {
  CDataFormDlg dialog;
  AddInput(dialog.inputs, u"a", kind::kOneLine, u"kept");
  Open(dialog);
  ClickElement(dialog, QStringLiteral("[name='%1']").arg(Id(u"a")));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == Id(u"a"); }));
  TypeKeys(dialog, "zz");
  ClickElement(dialog, QStringLiteral("#ButtonCancel"));
  // Waits for the dialog to disappear and not for its result: a new dialog's result is already 0,
  // which equals Rejected, so that wait would end at once.
  ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Typed text lives in the page until OK copies it, so the "zz" is lost and the map keeps its
  // value.
  EXPECT_EQ(Value(dialog.inputs, u"a"), u"kept");
}

TEST(DataList, RecordsInRowsCopiedBackByTheirPageAndRecord) {
  CDataListDlg dialog;
  // The return type is written out because a plain auto would return a copy of the map. Each map
  // is allocated on its own, so the references taken below stay valid as the container grows.
  auto add = [&](int page, int record) -> FormInputMap& {
    return *dialog.inputs.maps.emplace_back(std::make_unique<FormInputMap>(page, record));
  };
  FormInputMap& first = add(0, 0);
  AddInput(first, u"批号", kind::kOneLine, u"A", u"", u"A0");
  AddInput(first, u"备注", kind::kMultiLine, u"n1");
  AddInput(first, u"日期", kind::kDate, u"");
  FormInputMap& second = add(0, 1);  // lacks 备注; its own extra input is not shown
  AddInput(second, u"批号", kind::kOneLine, u"B");
  AddInput(second, u"日期", kind::kDate, u"");
  AddInput(second, u"额外", kind::kOneLine, u"hidden");
  FormInputMap& third = add(1, 0);
  AddInput(third, u"批号", kind::kOneLine, u"C");
  AddInput(third, u"备注", kind::kMultiLine, u"n3");
  AddInput(third, u"日期", kind::kDate, u"");
  Open(dialog);
  // Reads as a heading of 4 cells and two rows for each record: 4 and 3 for the first, 3 and 2 for
  // the second, which lacks one input, 4 and 3 for the third. The first of the two has one cell
  // more. The extra input adds none.
  EXPECT_EQ(Js(dialog, QStringLiteral("Array.from(document.querySelectorAll('#divContent tr')).map(r => r.cells.length).join(',')"))
                .toString(),
            QStringLiteral("4,4,3,3,2,4,3"));
  // Page and record number follow the name, so that equal names in different records stay apart:
  // page 0, record 1 gives "_0_1".
  const QString secondId = QStringLiteral("%1_0_1").arg(Id(u"批号"));
  EXPECT_EQ(ValueOf(dialog, secondId), QStringLiteral("B"));
  // Written as an attribute with quotes, because Base64 may hold +, / or =, which a # selector
  // would not accept unescaped.
  ClickElement(dialog, QStringLiteral("[id='%1']").arg(secondId));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == secondId; }));
  TypeKeys(dialog, "2");
  {
    PickerAnswer ok(true);
    ClickElement(dialog, QStringLiteral("[name='%1_1_0'] ~ img").arg(Id(u"日期")));
    ASSERT_TRUE(WaitUntil([&] { return ok.answered; }));
  }
  const QString day = QString::fromStdU16String(Today(u"YYYY-MM-DD"));
  ASSERT_TRUE(WaitUntil([&] { return ValueOf(dialog, QStringLiteral("%1_1_0").arg(Id(u"日期"))) == day; }));
  QTest::qWait(500);
  SaveScreenshot(dialog, "data_list");
  ClickElement(dialog, QStringLiteral("#ButtonOK"));
  ASSERT_TRUE(WaitUntil([&] { return dialog.result() == QDialog::Accepted; }));
  EXPECT_EQ(Value(second, u"批号"), u"B2");
  // An input that has no column in the page must come through OK unchanged.
  EXPECT_EQ(Value(second, u"额外"), u"hidden");
  EXPECT_EQ(Value(first, u"批号"), u"A");
  EXPECT_EQ(Value(third, u"日期"), day.toStdU16String());
  // The date was picked for the third record; the field of the same name in the first must stay
  // empty.
  EXPECT_EQ(Value(first, u"日期"), u"");
}

}  // namespace
}  // namespace gui_test
