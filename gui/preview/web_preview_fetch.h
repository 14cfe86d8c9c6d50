#pragma once
// The fetch of a preview that a "halvern://kest/preview/<id>" link names: one GET of the local
// preview service on 127.0.0.1, and what its JSON reply asks the preview to show.

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kest::gui {

// "/preview?id=" and the id, its UTF-8 bytes percent-encoded but for letters, digits and "-._~".
std::string PreviewRequestTarget(const std::u16string& id);

// The GET to 127.0.0.1:port without a proxy, connect time limit 20 s. True with the body of a
// status-200 reply; false for every failure (no listener, another status, a cut reply).
bool FetchPreview(uint16_t port, const std::u16string& id, std::vector<uint8_t>& body);

// Fetches on a thread of its own; done runs on receiver's thread with the outcome, and not at all
// once receiver is gone.
void StartPreviewFetch(QObject* receiver, uint16_t port, std::u16string id,
                       std::function<void(bool fetched, const std::vector<uint8_t>& body)> done);

struct PreviewReply {
  // An object with "ret", "file" and "data", the last two strings; else the preview shows
  // "加载标签模板失败：文件格式不正确！".
  bool wellFormed = false;
  // "ret" is the integer 0 and "file" a string: its Base64 bytes are the template to load.
  bool loadTemplate = false;
  std::vector<uint8_t> templateBytes;
  // "data" when it is a non-empty string: the print data (UTF-8 JSON) for a template that loaded.
  std::string printData;
};

PreviewReply ReadPreviewReply(const std::vector<uint8_t>& body);

}  // namespace kest::gui
