#pragma once
// The labels bound to a print service as the platform lists them ("GetBindLabels", and the reply of
// "BindLabel"): the classes in reply order, the bound labels in reply order and the number of labels
// of each class, its descendants included.

#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "common/label_platform/request_body.h"
#include "common/label_platform/request_records.h"
#include "gui/kernel/class_tree.h"
#include "ui/cards/label_cards.h"

namespace kest::gui {

struct BoundLabels {
  std::vector<orvane::ClassInfo> classes;     // FDeptID "0"; FParentID "0" when the reply names none
  std::vector<orvane::LabelBindInfo> labels;  // unmarked
  ClassCounts classCounts;                    // by FClass and by every ancestor, the top parent "0" too
};

// From a reply's "data": a non-empty array of classes, each carrying its bound labels in "Labels".
// Each label counts for its own FClass and that class's ancestors, up to the first class met again.
// A text member that is missing or no string reads as empty. Any other data gives nothing (false).
bool ReadBoundLabels(const Json::Value& data, BoundLabels& out);

struct BindingReply {
  int result = 0;                   // 0; -1 no body, -2 not JSON, -3 refused, -4 neither an object nor null
  std::u16string message;           // why it failed
  std::optional<Json::Value> data;  // the "data" of a reply that succeeded, when it has one
};
// Reads a reply body of the binding requests: "ret" must be the JSON integer 0. A refusal gives the
// reply's "msg" when it is a string, else failureText, which an empty body gives too.
BindingReply ReadBindingReply(const ByteVector& body, const std::u16string& failureText);

// The classes with labels nested below the top parent "0" in the order a tree shows them.
std::vector<ClassNode> BoundClassTree(const BoundLabels& bound);

}  // namespace kest::gui
