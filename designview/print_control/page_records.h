#pragma once
// The print data of the print control: one page record per drawn page, the form inputs of a page's
// records, and helpers that read and write a member of one record of a page alike whether the page
// holds one record (an object) or the records of a multi-up sheet (an array of objects).
//
// Record selection: a null value or an object is record 0 and nothing else; an array gives its element
// at the index when that element is null or an object; anything else gives no record.

#include <json/value.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

// Print states of a page.
namespace row_state {
inline constexpr int kNone = 0, kPrinting = 1, kPrinted = 2, kFailed = -1;
}

struct JsonRowValue {
  Json::Value data;  // an object, or an array of objects in cell order
  int state = row_state::kNone;
  std::u16string message;  // why the page failed
};

// Input kinds of the data-entry forms.
namespace input_kind {
inline constexpr int kMultiLine = -1, kOneLine = 0, kChoice = 1, kDate = 2;
}

struct FormInput {
  int inputKind = input_kind::kOneLine;
  std::u16string value;  // the forms write the edited value back here
  // JSON text: the choices of a choice list ({"items": [{"text", "value"}, ...]}) or a date's
  // {"format": ...}.
  std::u16string inputOptions;
  std::u16string initialValue;  // the record's value when the data was given
};

// The inputs of one record of one page, by name.
class FormInputMap {
 public:
  FormInputMap() = default;
  FormInputMap(int page, int record) : pageIndex(page), recordIndex(record) {}
  virtual ~FormInputMap() = default;
  FormInputMap(const FormInputMap&) = delete;
  FormInputMap& operator=(const FormInputMap&) = delete;

  void Clear() { inputs.clear(); }

  int pageIndex = 0;
  int recordIndex = 0;  // 0 for a one-record page
  std::map<std::u16string, std::unique_ptr<FormInput>> inputs;
};

// One map per record, in page and record order.
class FormInputMapArray {
 public:
  FormInputMapArray() = default;
  virtual ~FormInputMapArray() = default;
  FormInputMapArray(const FormInputMapArray&) = delete;
  FormInputMapArray& operator=(const FormInputMapArray&) = delete;

  std::vector<std::unique_ptr<FormInputMap>> maps;
};

// The limits of a page's copies.
inline constexpr int kMinPrintCopies = 1;
inline constexpr int kMaxPrintCopies = 10000;

// The records of a page: 1 for null or an object, the size of an array, 0 for anything else.
int PageRecordCount(const Json::Value& page);
// A scalar member of the record as text: numbers formatted, strings as they are. False when there is
// no such record or member, or the member is null.
bool GetRowMemberTextUtf8(const Json::Value& page, int record, const std::u16string& name, std::string& out);
// The same in UTF-16; out untouched on failure.
bool GetRowMemberText(const Json::Value& page, int record, const std::u16string& name, std::u16string& out);
// A member that is an array or null, as styled JSON text.
bool GetRowArrayMemberText(const Json::Value& page, int record, const std::u16string& name, std::string& out);
// The member's text of every record in order: false when a record lacks it (the texts before it stay
// appended), for an empty array and for a page that is no record or array.
bool CollectRowMemberValues(const Json::Value& page, const std::u16string& name, std::vector<std::string>& out);
// Sets the member of the record to a JSON string (a null page becomes an object); false without a record.
bool SetRowMemberText(Json::Value& page, int record, const std::u16string& name, const std::string& utf8);
bool SetRowMemberW(Json::Value& page, int record, const std::u16string& name, const std::u16string& value);
// The copies of a one-record page: "$打印份数$" as an integer or a decimal text (1 when it does not
// parse), kept within kMinPrintCopies ... kMaxPrintCopies; 1 for anything else.
int GetPrintCopies(const Json::Value& page);
// The serial copies "$流水份数$" of an object page, unlimited: an integer within int32, or a text that
// parses as one. False when it is missing or of another type.
bool GetSerialCopies(const Json::Value& page, int& out);
// Replaces the page by the parsed text; false, page unchanged, when the text is not JSON.
bool ParseJsonRow(Json::Value& page, const std::string& utf8);

}  // namespace orvane
