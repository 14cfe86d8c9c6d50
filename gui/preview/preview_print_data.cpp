// UILabelPreview: JSON print data made into pages, with copies, serial copies and the platform's
// serial numbers.

#include <json/value.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "gui/preview/database_rows.h"
#include "gui/preview/preview_workers.h"
#include "gui/preview/print_records.h"
#include "gui/preview/ui_label_preview.h"
#include "platform/notify/queued_call.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/manager/ui_manager.h"

namespace orvane {
namespace {

constexpr char16_t kBadFormat[] = u"打印数据格式不正确！";
constexpr char16_t kNoData[] = u"打印数据不能为空！";
constexpr char16_t kLoadException[] = u"打印数据加载异常！";

// For 3 pages this gives "总计：3 张标签".
std::u16string TotalText(int pages) { return u"总计：" + Utf8ToWide(std::to_string(pages)) + u" 张标签"; }

}  // namespace

// Common gate for the ways of setting print data. An empty title on the print control counts as no
// template loaded, and the caller supplies the message for that case.
int UILabelPreview::CheckPrintDataTarget(const char16_t* noTemplateMessage) {
  if (!IsLoggedIn()) {
    ShowStatus(u"请先登录！");
    return -1;
  }
  if (panel_.print == nullptr) {
    ShowStatus(u"该函数只能在打印模式调用！");
    return -1;
  }
  if (panel_.print->title.empty()) {
    ShowStatus(noTemplateMessage);
    return -1;
  }
  return 0;
}

// The text needs no terminating zero, since length alone bounds it; zero and negative lengths are
// refused before the cast to size_t.
int UILabelPreview::SetPrintData(const char* utf8, int length, bool group) {
  if (CheckPrintDataTarget(u"请先加载标签！") != 0) return -1;
  if (utf8 == nullptr || length <= 0) {
    ShowStatus(kNoData);
    return -1;
  }
  return StorePrintData(utf8, static_cast<size_t>(length), group);
}

int UILabelPreview::SetFlowPrintData(const char16_t* text, bool group) {
  if (CheckPrintDataTarget(u"请先加载标签！") != 0) return -1;
  if (text == nullptr || *text == 0) {
    ShowStatus(kNoData);
    return -1;
  }
  std::string utf8;
  WideToUtf8(text, utf8);
  return StorePrintData(utf8.data(), utf8.size(), group);
}

int UILabelPreview::StorePrintData(const char* bytes, size_t length, bool group) {
  const int code = LoadPrintDataJson(bytes, length, group);
  // Only accepted data replaces the remembered text, so a bad input leaves the last good one in
  // place. Code 0 does not mean that the pages exist yet: with serial numbers they follow later.
  if (code == 0) lastPrintData_.assign(bytes, length);
  return code;
}

// Turns JSON records into pages in a fixed order: copy counts, serial copies, table splitting,
// then serial numbers if the template uses them. The code tells where it stopped: -1 for
// unreadable text or an exception, -2 for something other than an array, -3 for no records, -4
// when the expansion leaves none.
int UILabelPreview::LoadPrintDataJson(const char* bytes, size_t length, bool group) {
  if (panel_.print == nullptr) return -1;
  // Disabled first, so that after a failure below the button stays off until a later load
  // succeeds.
  panel_.printButton->SetEnabled(false);
  try {
    Json::Value records;
    if (bytes == nullptr || !ParseJsonBytes(bytes, length, records)) {
      ShowStatus(kBadFormat);
      return -1;
    }
    // A JSON null counts as an empty array and ends with -3 and the no-data message, whereas an
    // object such as {} ends with -2.
    if (records.isNull()) records = Json::Value(Json::arrayValue);
    if (!records.isArray()) {
      ShowStatus(kBadFormat);
      return -2;
    }
    if (records.empty()) {
      ShowStatus(kNoData);
      return -3;
    }
    ApplyCopyCounts(*panel_.print, records);
    // The value is brought into the control's limits and is at least 1. With the panel's range of
    // 1 to 10000, an entry of 0 gives 1 and 20000 gives 10000.
    const int serialCopies =
        std::max(1, std::clamp(panel_.serialCopies->value, panel_.serialCopies->minimum, panel_.serialCopies->maximum));
    Json::Value expanded = ExpandSerialCopies(*panel_.print, records, serialCopies);
    if (expanded.empty()) {
      ShowStatus(kNoData);
      return -4;
    }
    Json::Value tablePages;
    // The records are replaced only when the split reports true; otherwise they go on unchanged.
    if (panel_.print->SplitTablePages(expanded, tablePages)) expanded = std::move(tablePages);
    // Without flow ids the pages are built right here. Otherwise the records move into the
    // worker's request, and OnFlowDataLoaded builds the pages from there.
    if (panel_.print->flowIds.empty()) {
      PagesLoaded(BuildPages(*panel_.print, expanded, group));
    } else {
      StartFlowNumbers(std::move(expanded), group);
    }
    return 0;
  } catch (const std::exception&) {
    ShowStatus(kLoadException);
    return -1;
  }
}

void UILabelPreview::StartFlowNumbers(Json::Value records, bool group) {
  auto info = std::make_unique<FlowPrintInfo>();
  // Carries the group flag through the worker; OnFlowDataLoaded turns it back into a bool.
  info->option = group ? 1 : 0;
  info->printRecords = std::move(records);
  for (const std::u16string& flowId : panel_.print->flowIds) {
    // One source per flow id, with the names mapped to it. If names x and y both map to id A,
    // there is a single source A holding x and y, not two sources.
    FlowDataSource& source = info->flowDataSources.emplace_back();
    source.flowId = flowId;
    for (const auto& [name, id] : panel_.print->flowMap)
      if (id == flowId) source.names.push_back(name);
  }
  auto task = std::make_unique<kest::gui::RecordTask<FlowNumbersRecord>>();
  task->record = std::make_unique<FlowNumbersRecord>(Window(), std::move(info));
  task->answer = kest::gui::RecordPost<FlowNumbersRecord>(
      Window(), [this](std::unique_ptr<FlowNumbersRecord> answered) { FlowNumbersAnswered(std::move(answered)); });
  task->networkFailure = QueuedMessage(u"加载流水号失败：网络异常！");
  task->client = platformClient;
  // A failed start is reported in the status only. The print button stays disabled, because
  // LoadPrintDataJson switched it off before.
  if (!kest::gui::StartWorker(kest::gui::LoadFlowNumbersThread, std::move(task))) ShowStatus(u"线程启动失败！");
}

void UILabelPreview::FlowNumbersAnswered(std::unique_ptr<FlowNumbersRecord> record) {
  if (record) OnFlowDataLoaded(record->Result(), record->Payload());
}

int UILabelPreview::OnFlowDataLoaded(HttpPostResult& result, FlowPrintInfo* request) {
  if (request == nullptr || panel_.print == nullptr) return -1;
  // Records without their serial numbers would print wrong labels: the data is not taken.
  if (!result.text.empty()) {
    ShowStatus(u"打印数据加载失败：" + result.text);
    return -1;
  }
  try {
    // The records are read from the request, not from the panel, so they are the ones this worker
    // was started with.
    PagesLoaded(BuildPages(*panel_.print, request->printRecords, request->option != 0));
    return 0;
  } catch (const std::exception&) {
    ShowStatus(kLoadException);
    return -1;
  }
}

// Makes one page per database row. Unlike the JSON path it applies no copy counts, serial copies,
// table splitting or serial numbers, and the last parameter is ignored.
int UILabelPreview::LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* sql, int) {
  if (CheckPrintDataTarget(u"标签版本不存在！") != 0) return -1;
  if (connection == nullptr || *connection == 0) {
    ShowStatus(u"数据库连接字符串不能为空！");
    return -1;
  }
  if (sql == nullptr || *sql == 0) {
    ShowStatus(u"SQL语句不能为空！");
    return -1;
  }
  Json::Value rows(Json::arrayValue);
  std::u16string failure;
  if (kest::gui::ReadDatabaseRows(connection, sql, rows, failure) != 0) {
    // The failure text is empty for a result without columns; the status then keeps its previous
    // text.
    if (!failure.empty()) ShowStatus(u"打印数据加载失败：" + failure);
    return -1;
  }
  // The old pages are dropped only now, so a failed query leaves them as they were.
  panel_.print->ClearPrintData();
  for (Json::Value& row : rows) {
    auto page = std::make_unique<JsonRowValue>();
    page->data = std::move(row);
    panel_.print->pages.push_back(std::move(page));
  }
  ShowPages(static_cast<int>(panel_.print->pages.size()));
  return 0;
}

void UILabelPreview::PagesLoaded(int pageCount) {
  panel_.print->RebuildRows();
  ShowPages(pageCount);
}

// Last step of both the JSON and the database path. It enables printing, so it must be called only
// when the pages are in place.
void UILabelPreview::ShowPages(int pageCount) {
  panel_.total->SetText(TotalText(pageCount));
  panel_.print->Layout();
  panel_.print->Invalidate();
  panel_.printButton->SetEnabled(true);
  ShowStatus(u"打印数据加载成功！");
}

}  // namespace orvane
