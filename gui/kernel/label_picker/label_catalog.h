#pragma once
// The user's labels as the platform lists them ("GetUserLabels"): departments, classes and labels in
// reply order, the labels counted per department and per class (a class's descendants included), and
// the tree of the departments and classes that have labels.

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "common/label_platform/request_body.h"
#include "common/label_platform/request_records.h"

namespace kest::gui {

struct LabelCatalog {
  std::vector<orvane::DeptInfo> departments;
  std::vector<orvane::ClassInfo> classes;
  std::vector<orvane::LabelInfo> labels;
  std::map<std::u16string, int> departmentCounts;  // by the labels' FDeptID
  std::map<std::u16string, int> classCounts;       // by FClass, and by every ancestor through FParentID
};

// From a reply's "data": an object with "Departments", "Classes" and "Labels" (each used when it is a
// non-empty array), or the older shape, an array (or null) of classes that carry their "Labels", all in
// the one department "我的标签" ("0"). Any other data gives an empty catalog. A text member that is
// missing reads as empty; a count that walks into a loop of parents stops at the first class it meets
// again.
LabelCatalog BuildLabelCatalog(const Json::Value& data);

enum class CatalogReply {
  kRead,     // the catalog was replaced
  kNoData,   // "ret" 0 without "data": nothing changes
  kFailed,   // nothing changes; the message says why
};
// Reads a "GetUserLabels" reply body: "JSON格式不正确！" for a body that is not a JSON object with "ret";
// the reply's "msg" (or "获取标签列表失败！") when "ret" is not the integer 0.
CatalogReply ReadUserLabelsReply(const ByteVector& body, LabelCatalog& catalog, std::u16string& message);

// One row of the tree, in pre-order: a department (classIndex -1) or a class (its index in the
// catalog's classes), under the row parentRow (-1 for a department).
struct CatalogTreeRow {
  std::u16string text;  // the name followed by "(count)"
  int classIndex = -1;
  int parentRow = -1;
};
// The departments with labels in list order, each with its classes with labels nested by FParentID
// (the top ones have "0"), department and parent ids compared without regard to case. A class whose id
// is already on its own path (a loop of parents) is left out there.
std::vector<CatalogTreeRow> CatalogTree(const LabelCatalog& catalog);

// The indexes of the labels of that class (FClass compared without regard to case), in list order.
std::vector<size_t> LabelsOfClass(const LabelCatalog& catalog, const std::u16string& classId);

}  // namespace kest::gui
