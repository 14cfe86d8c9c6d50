/*
 * Turns the platform's reply about a user's labels into a LabelCatalog, and the catalog into the
 * rows of a tree. ReadUserLabelsReply checks the reply and passes its data to BuildLabelCatalog,
 * which takes two shapes: an object with separate arrays, or an array of classes that carry their
 * labels. Both fill the same lists and counts. CatalogTree then uses the counts to leave out
 * departments and classes without labels, and LabelsOfClass finds the labels of one class.
 */
#include "gui/kernel/label_picker/label_catalog.h"

#include <QString>

#include <utility>

#include "common/json/json_bytes.h"
#include "gui/kernel/class_tree.h"

namespace kest::gui {
namespace {

constexpr char16_t kOwnDepartmentId[] = u"0";
constexpr char16_t kOwnDepartmentName[] = u"我的标签";
// Classes with this parent id stand directly below their department.
constexpr char16_t kTopParent[] = u"0";


std::u16string Text(const Json::Value& entry, const char* key) {
  std::u16string text;
  ReadJsonStringOr(entry, key, u"", text);
  return text;
}

int Number(const Json::Value& entry, const char* key) {
  int value = 0;
  ReadJsonInt(entry, key, value);
  return value;
}

// The member when it is a non-empty array (a null member has no entries either).
const Json::Value* Entries(const Json::Value& data, const char* key) {
  // JsonCpp's find accepts only an object or null here, so callers check the type of data first.
  const Json::Value* member = data.find(key, key + std::char_traits<char>::length(key));
  return member != nullptr && member->isArray() && !member->empty() ? member : nullptr;
}

// A null entry is kept and read like an object without members; numbers, texts and arrays are
// skipped.
bool IsObjectOrNull(const Json::Value& entry) { return entry.isObject() || entry.isNull(); }

// A given deptId takes the place of the entry's own FDeptID; ReadClass does the same.
orvane::LabelInfo ReadLabel(const Json::Value& entry, const std::u16string* deptId) {
  orvane::LabelInfo label;
  label.id = Text(entry, "FID");
  label.deptId = deptId != nullptr ? *deptId : Text(entry, "FDeptID");
  label.labelClass = Text(entry, "FClass");
  label.code = Text(entry, "FCode");
  label.name = Text(entry, "FName");
  label.note = Text(entry, "FNote");
  label.dataSource = Text(entry, "FDataSource");
  label.thumb = Text(entry, "FThumb");
  label.isRegex = Number(entry, "FIsRegex");
  label.priority = Number(entry, "FPriority");
  label.width = Number(entry, "FWidth");
  label.length = Number(entry, "FLength");
  return label;
}

orvane::ClassInfo ReadClass(const Json::Value& entry, const std::u16string* deptId) {
  orvane::ClassInfo info;
  info.id = Text(entry, "FID");
  info.name = Text(entry, "FName");
  info.deptId = deptId != nullptr ? *deptId : Text(entry, "FDeptID");
  info.parentId = Text(entry, "FParentID");
  return info;
}

void BuildFromObject(const Json::Value& data, LabelCatalog& catalog) {
  if (const Json::Value* departments = Entries(data, "Departments")) {
    for (const Json::Value& entry : *departments) {
      if (!entry.isObject() || !entry.isMember("FID") || !entry.isMember("FName")) continue;
      catalog.departments.push_back({Text(entry, "FID"), Text(entry, "FName")});
    }
  }
  // Classes are read before labels because counting a label climbs through parents. When a class
  // id occurs twice, both classes are listed but the later parent counts.
  ClassParents parents;
  if (const Json::Value* classes = Entries(data, "Classes")) {
    for (const Json::Value& entry : *classes) {
      if (!IsObjectOrNull(entry)) continue;
      catalog.classes.push_back(ReadClass(entry, nullptr));
      parents[catalog.classes.back().id] = catalog.classes.back().parentId;
    }
  }
  if (const Json::Value* labels = Entries(data, "Labels")) {
    for (const Json::Value& entry : *labels) {
      if (!IsObjectOrNull(entry)) continue;
      catalog.labels.push_back(ReadLabel(entry, nullptr));
      const orvane::LabelInfo& label = catalog.labels.back();
      catalog.departmentCounts[label.deptId] += 1;
      // For a label of class 5, with 5 under 2 and 2 under 0, this adds 1 to 5, 2 and 0.
      CountClassAndAncestors(catalog.classCounts, parents, label.labelClass, 1);
    }
  }
}

void BuildFromClassArray(const Json::Value& data, LabelCatalog& catalog) {
  const std::u16string deptId = kOwnDepartmentId;
  catalog.departments.push_back({deptId, kOwnDepartmentName});
  // The first pass gathers all parents, so that the second can climb to a class that stands later
  // in the array.
  ClassParents parents;
  for (const Json::Value& element : data) {
    if (!IsObjectOrNull(element)) continue;
    catalog.classes.push_back(ReadClass(element, &deptId));
    parents[catalog.classes.back().id] = catalog.classes.back().parentId;
  }
  for (const Json::Value& element : data) {
    if (!element.isObject()) continue;
    const Json::Value* labels = Entries(element, "Labels");
    if (labels == nullptr) continue;
    // Counts only the entries kept, so skipped ones do not raise the class counts.
    int read = 0;
    for (const Json::Value& entry : *labels) {
      if (!IsObjectOrNull(entry)) continue;
      catalog.labels.push_back(ReadLabel(entry, &deptId));
      ++read;
    }
    // The element's labels all count for the class of the last one read.
    if (read > 0) CountClassAndAncestors(catalog.classCounts, parents, catalog.labels.back().labelClass, read);
  }
  // Without labels no count is set, and CatalogTree then leaves the department out.
  if (!catalog.labels.empty()) catalog.departmentCounts[deptId] = static_cast<int>(catalog.labels.size());
}

QString Folded(const std::u16string& text) { return QString::fromStdU16String(text).toCaseFolded(); }

std::u16string Counted(const std::u16string& name, int count) {
  return name + u"(" + QString::number(count).toStdU16String() + u")";
}

}  // namespace

LabelCatalog BuildLabelCatalog(const Json::Value& data) {
  LabelCatalog catalog;
  if (data.isObject()) {
    BuildFromObject(data, catalog);
  } else if (data.isArray() || data.isNull()) {
    BuildFromClassArray(data, catalog);
  }
  return catalog;
}

CatalogReply ReadUserLabelsReply(const ByteVector& body, LabelCatalog& catalog, std::u16string& message) {
  Json::Value root;
  // The object test must precede isMember, which JsonCpp allows only on an object or null.
  if (!orvane::ParseJsonBytes(reinterpret_cast<const char*>(body.data()), body.size(), root) || !root.isObject() ||
      !root.isMember("ret")) {
    message = u"JSON格式不正确！";
    return CatalogReply::kFailed;
  }
  int32_t ret = 0;
  // A ret that cannot be read as an integer fails like a nonzero one. The reply's own msg is
  // preferred as the reason.
  if (!orvane::JsonInt32(root["ret"], ret) || ret != 0) {
    if (!ReadJsonString(root, "msg", message)) message = u"获取标签列表失败！";
    return CatalogReply::kFailed;
  }
  // Leaves both catalog and message untouched; catalog is replaced only when kRead is returned.
  if (!root.isMember("data")) return CatalogReply::kNoData;
  catalog = BuildLabelCatalog(root["data"]);
  return CatalogReply::kRead;
}

// Rows come parents first, and each row names its parent by index in the same list.
std::vector<CatalogTreeRow> CatalogTree(const LabelCatalog& catalog) {
  std::vector<CatalogTreeRow> rows;
  for (const orvane::DeptInfo& department : catalog.departments) {
    const auto count = catalog.departmentCounts.find(department.id);
    // Departments are looked up by exact id, while their classes are matched below without regard
    // to case.
    if (count == catalog.departmentCounts.end()) continue;
    const int departmentRow = int(rows.size());
    rows.push_back({Counted(department.name, count->second), -1, -1});
    // The department's classes with labels.
    std::vector<size_t> listed;
    const QString dept = Folded(department.id);
    for (size_t i = 0; i < catalog.classes.size(); ++i) {
      const orvane::ClassInfo& info = catalog.classes[i];
      if (catalog.classCounts.count(info.id) > 0 && Folded(info.deptId) == dept) listed.push_back(i);
    }
    // A class whose chain of listed parents does not reach kTopParent gets no row.
    for (const ClassNode& node : NestClasses(catalog.classes, listed, kTopParent)) {
      const orvane::ClassInfo& info = catalog.classes[node.classIndex];
      // Nodes become rows one for one, right after the department's row. With that row at 4,
      // parent node 1 is row 6 and parent node -1 is row 4 itself.
      const int parentRow = node.parentNode < 0 ? departmentRow : departmentRow + 1 + node.parentNode;
      // The at call finds its entry, since listed holds only classes that have a count.
      rows.push_back({Counted(info.name, catalog.classCounts.at(info.id)), int(node.classIndex), parentRow});
    }
  }
  return rows;
}

// Finds only labels directly in the class, so the list can be shorter than the count in the tree,
// which includes labels of classes further down.
std::vector<size_t> LabelsOfClass(const LabelCatalog& catalog, const std::u16string& classId) {
  std::vector<size_t> indexes;
  const QString wanted = Folded(classId);
  for (size_t i = 0; i < catalog.labels.size(); ++i)
    if (Folded(catalog.labels[i].labelClass) == wanted) indexes.push_back(i);
  return indexes;
}

}  // namespace kest::gui
