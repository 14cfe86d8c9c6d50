// UILabelPreview: templates from the platform, by id or by code, and from bytes the host hands over.

#include <json/value.h>

#include <memory>
#include <string>
#include <utility>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "designview/print_control/page_records.h"
#include "gui/preview/preview_workers.h"
#include "gui/preview/ui_label_preview.h"
#include "platform/notify/queued_call.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/manager/ui_manager.h"

namespace orvane {
namespace {

constexpr char16_t kLoadFailed[] = u"载入标签文件失败！";
constexpr char kJsonType[] = "application/json";

// The file name of a content type such as `application/octet-stream;filename="A.lfx"` (blanks may
// follow the semicolon); false without one.
bool FileNameOf(const std::u16string& contentType, std::u16string& name) {
  static constexpr char16_t kMarker[] = u"filename=\"";
  // Tries one occurrence of the marker after another until one starts a parameter of its own. With
  // application/octet-stream;filename="A.lfx" the semicolon is at 24 and the marker at 25; the
  // name starts at 25 + 10 = 35 and the closing quote is at 40, which gives the five characters
  // A.lfx.
  for (size_t at = contentType.find(kMarker); at != std::u16string::npos; at = contentType.find(kMarker, at + 1)) {
    size_t before = at;
    while (before > 0 && contentType[before - 1] == u' ') --before;
    // Skips a marker at the very start or inside a longer word, such as xfilename=", and searches
    // on from the next character.
    if (before == 0 || contentType[before - 1] != u';') continue;
    const size_t start = at + std::char_traits<char16_t>::length(kMarker);
    const size_t end = contentType.find(u'"', start);
    // Without a closing quote the rest of the text is the name.
    name = contentType.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    return true;
  }
  return false;
}

}  // namespace

int UILabelPreview::LoadLabelById(const char16_t* labelId, bool async) { return LoadFromPlatform(labelId, false, async); }

int UILabelPreview::LoadLabelByCode(const char16_t* labelCode, bool async) {
  return LoadFromPlatform(labelCode, true, async);
}

// Shared path of both lookups. It checks the key and the login, locks the root against input, then
// either fetches on the spot or hands the record to a worker. A route added after the lock must
// enable the root again, or the window stays blocked.
int UILabelPreview::LoadFromPlatform(const char16_t* key, bool byCode, bool async) {
  if (key == nullptr || *key == 0) {
    ShowStatus(byCode ? u"加载标签失败：标签编号不能为空！" : u"加载标签失败：标签版本不存在！");
    return -1;
  }
  if (!IsLoggedIn()) {
    ShowStatus(u"请先登录！");
    return -1;
  }
  ShowStatus(u"正在加载标签...");
  SetRootEnabled(false);
  auto payload = std::make_unique<LabelInfo>();
  (byCode ? payload->code : payload->id) = key;
  auto record = std::make_unique<LabelFileRecord>(Window(), std::move(payload));
  if (!async) {
    DataService* client = Client();
    // OnLabelFileLoaded does not look at this code. It judges the reply by its body and content
    // type.
    record->Result().code = client != nullptr ? kest::gui::FetchLabelFile(*client, *record, byCode) : -1;
    return OnLabelFileLoaded(record->Result(), record->Payload());
  }
  auto task = std::make_unique<kest::gui::RecordTask<LabelFileRecord>>();
  task->record = std::move(record);
  task->answer = kest::gui::RecordPost<LabelFileRecord>(
      Window(), [this](std::unique_ptr<LabelFileRecord> answered) { LabelFileAnswered(std::move(answered)); });
  // The root takes input again, as after any answer.
  task->networkFailure = kest::notify::QueuedOn(Window(), [this] {
    Messages().ShowMessage(Host(), QStringLiteral("加载标签版本失败：网络异常！"));
    SetRootEnabled(true);
  });
  task->client = platformClient;
  // StartWorker takes the task, and no answer can follow when it fails, so the root is enabled
  // here. A return of 0 from the asynchronous path means that the worker runs, not that the
  // template is loaded.
  if (!kest::gui::StartWorker(byCode ? kest::gui::LoadLabelFileByCodeThread : kest::gui::LoadLabelFileThread,
                              std::move(task))) {
    ShowStatus(u"线程启动失败！");
    SetRootEnabled(true);
    return -1;
  }
  return 0;
}

int UILabelPreview::OnLabelFileLoaded(HttpPostResult& result, LabelInfo* request) {
  // The destructor enables the root on whichever return is taken, including the early ones, so no
  // branch below has to do it.
  struct EnableAtEnd {
    UILabelPreview& kernel;
    ~EnableAtEnd() { kernel.SetRootEnabled(true); }
  } enableAtEnd{*this};
  if (result.body.empty() || request == nullptr || panel_.print == nullptr) {
    ShowStatus(u"加载标签版本失败！");
    return -1;
  }
  std::string contentType;
  WideToUtf8(result.text, contentType);
  // Any type other than exactly this one is treated as template bytes. A JSON body holds a message
  // instead of a template, so that branch ends with a negative code whatever it says.
  if (contentType != kJsonType) {
    // The title is the file name from the content type if there is one, else the requested id,
    // else the requested code.
    std::u16string title = request->id;
    std::u16string fileName;
    if (FileNameOf(result.text, fileName))
      title = fileName;
    else if (title.empty())
      title = request->code;
    const int code = panel_.print->LoadLabel(title, result.body.data(), result.body.size());
    if (code != 0) {
      ShowStatus(kLoadFailed);
      return code;
    }
    ShowTemplateOptions();
    ShowStatus(u"载入标签文件成功！");
    // Comes after ShowTemplateOptions, which may have shown or hidden controls.
    Manager()->Relayout();
    return 0;
  }
  try {
    Json::Value reply;
    if (!ParseJsonBytes(reinterpret_cast<const char*>(result.body.data()), result.body.size(), reply)) {
      ShowStatus(u"JSON解析出错！");
      return -2;
    }
    int32_t ret = -1;
    // The second argument of find is the end of the key, hence + 3. find gives null for a missing
    // member and does not create it, but it must be called on an object only.
    const Json::Value* retMember = reply.isObject() ? reply.find("ret", "ret" + 3) : nullptr;
    // A ret of 0 brings no usable text, so the fixed message is shown with -4. For
    // {"ret":1,"msg":"X"} the status becomes X and the result is -3; a missing ret leaves the
    // initial -1 and goes the same way.
    if (retMember != nullptr && JsonInt32(*retMember, ret) && ret == 0) {
      ShowStatus(kLoadFailed);
      return -4;
    }
    const Json::Value* message = reply.isObject() ? reply.find("msg", "msg" + 3) : nullptr;
    ShowStatus(message != nullptr && message->isString() ? Utf8ToWide(message->asString()) : kLoadFailed);
    return -3;
  } catch (const std::exception&) {
    Messages().ShowMessage(Host(), QStringLiteral("JSON解析异常！"));
    return -3;
  }
}

// Loads bytes already in memory, so it needs neither a login nor a worker. On success it also
// shows the data source button and adds one page without data; on failure it returns the print
// control's own code.
int UILabelPreview::LoadLabelFile(const uint8_t* bytes, size_t length) {
  if (panel_.print == nullptr) return -1;
  const int code = panel_.print->LoadLabel(u"", bytes, length);
  if (code != 0) {
    ShowStatus(kLoadFailed);
    return code;
  }
  ShowTemplateOptions();
  ShowStatus(u"载入标签文件成功！");
  panel_.dataSource->visible = true;
  ShowTemplateAlone();
  SetRootEnabled(true);
  Manager()->Relayout();
  return 0;
}

// Such a template takes no print data; the print control draws only pages, so without this one it
// would stay empty.
void UILabelPreview::ShowTemplateAlone() {
  // The rows are rebuilt from the new page before the layout, and the repaint is asked for last.
  panel_.print->pages.push_back(std::make_unique<JsonRowValue>());
  panel_.print->RebuildRows();
  panel_.print->Layout();
  panel_.print->Invalidate();
}

void UILabelPreview::ShowTemplateOptions() {
  // Visibility follows the template just loaded, so this must run after LoadLabel. The keyword box
  // and its label are always switched together.
  panel_.batchEdit->visible = !panel_.print->variables.empty();
  const bool keywords = !panel_.print->keywordNames.empty();
  panel_.keyword->visible = keywords;
  panel_.keywordLabel->visible = keywords;
}

}  // namespace orvane
