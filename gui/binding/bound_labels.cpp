/*
 * Turns reply bodies of the binding requests into the data behind the class tree and the cards.
 * ReadBindingReply checks the envelope and hands out its "data", ReadBoundLabels flattens that
 * into classes, labels and counts, and BoundClassTree nests the classes that have something to
 * show. The counts link the last two steps, as they decide which classes are listed.
 */
#include "gui/binding/bound_labels.h"

#include <cstring>
#include <utility>

#include "common/json/json_bytes.h"

namespace kest::gui {
namespace {

constexpr char16_t kTopParent[] = u"0";

// The type test comes first because find accepts nothing but an object or null.
const Json::Value* Member(const Json::Value& value, const char* key) {
  return value.isObject() ? value.find(key, key + std::strlen(key)) : nullptr;
}

// Null passes as an object without members, so such an entry still yields a record, with empty
// texts.
bool IsObjectOrNull(const Json::Value& entry) { return entry.isObject() || entry.isNull(); }

std::u16string Text(const Json::Value& entry, const char* key, const char16_t* fallback = u"") {
  std::u16string text;
  ReadJsonStringOr(entry, key, fallback, text);
  return text;
}

}  // namespace

bool ReadBoundLabels(const Json::Value& data, BoundLabels& out) {
  out = BoundLabels();
  if (!data.isArray() || data.empty()) return false;
  // Parents are collected for the whole array before any label is counted, because a class may be
  // listed ahead of its parent.
  ClassParents parents;
  for (const Json::Value& element : data) {
    if (!IsObjectOrNull(element)) continue;
    orvane::ClassInfo info{Text(element, "FID"), Text(element, "FName"), kTopParent,
                           Text(element, "FParentID", kTopParent)};
    parents[info.id] = info.parentId;
    out.classes.push_back(std::move(info));
  }
  for (const Json::Value& element : data) {
    const Json::Value* labels = Member(element, "Labels");
    if (labels == nullptr || !labels->isArray()) continue;
    for (const Json::Value& entry : *labels) {
      if (!IsObjectOrNull(entry)) continue;
      orvane::LabelBindInfo label{0, Text(entry, "FID"), Text(entry, "FClass"), Text(entry, "FName"),
                                  Text(entry, "FPrinter")};
      // A label of class "7" below "3" below "0" adds 1 to each of the three counts.
      CountClassAndAncestors(out.classCounts, parents, label.labelClass, 1);
      out.labels.push_back(std::move(label));
    }
  }
  return true;
}

BindingReply ReadBindingReply(const ByteVector& body, const std::u16string& failureText) {
  if (body.empty()) return {-1, failureText, std::nullopt};
  Json::Value root;
  if (!orvane::ParseJsonBytes(reinterpret_cast<const char*>(body.data()), body.size(), root))
    return {-2, u"JSON解析出错！", std::nullopt};
  if (!IsObjectOrNull(root)) return {-4, u"JSON解析异常！", std::nullopt};
  const Json::Value* ret = Member(root, "ret");
  int32_t code = 0;
  // A null root also ends here with -3, as it has no "ret".
  if (ret == nullptr || !orvane::JsonInt32(*ret, code) || code != 0) {
    std::u16string message;
    if (!ReadJsonString(root, "msg", message)) message = failureText;
    return {-3, message, std::nullopt};
  }
  BindingReply reply;
  if (root.isMember("data")) reply.data = std::move(root["data"]);
  return reply;
}

std::vector<ClassNode> BoundClassTree(const BoundLabels& bound) {
  std::vector<size_t> listed;
  for (size_t i = 0; i < bound.classes.size(); ++i) {
    const auto count = bound.classCounts.find(bound.classes[i].id);
    // Counts include descendants, so a class without labels of its own stays listed when a class
    // below it has some, and the nesting keeps its links.
    if (count != bound.classCounts.end() && count->second > 0) listed.push_back(i);
  }
  return NestClasses(bound.classes, listed, kTopParent);
}

}  // namespace kest::gui
