#pragma once
// Label classes as the platform lists them, nested by their parents: the label counts of a class and
// its ancestors, and the order in which the classes of a tree are shown. Both stop at loops of parents.

#include <map>
#include <string>
#include <vector>

#include "common/label_platform/request_records.h"

namespace kest::gui {

using ClassCounts = std::map<std::u16string, int>;
// The parent id of each class id, compared exactly.
using ClassParents = std::map<std::u16string, std::u16string>;

// Adds amount to the class and to each ancestor through parents, up to the first class met again.
void CountClassAndAncestors(ClassCounts& counts, const ClassParents& parents, std::u16string classId, int amount);

// A class placed in a tree: its index among the classes, the node it hangs under (-1 for the top) and
// its depth (1 for a class under the top).
struct ClassNode {
  size_t classIndex = 0;
  int parentNode = -1;
  int depth = 1;
};
// The listed classes (indexes into classes, in list order) nested by FParentID below topParent, depth
// first, parent ids compared without regard to case. A class whose id is already on its own path (a
// loop of parents) is left out there.
std::vector<ClassNode> NestClasses(const std::vector<orvane::ClassInfo>& classes, const std::vector<size_t>& listed,
                                   const std::u16string& topParent);

}  // namespace kest::gui
