/*
 * Counts labels up a chain of parents and lays classes out as a depth-first list of nodes. Both
 * walks keep a set of ids already met, which is what ends them when parents form a loop.
 */
#include "gui/kernel/class_tree.h"

#include <QString>

#include <set>

namespace kest::gui {
namespace {

QString Folded(const std::u16string& text) { return QString::fromStdU16String(text).toCaseFolded(); }

}  // namespace

void CountClassAndAncestors(ClassCounts& counts, const ClassParents& parents, std::u16string classId, int amount) {
  // With A under B and B under A, starting at A counts A and B once each, then stops at the second
  // A.
  std::set<std::u16string> seen;
  while (seen.insert(classId).second) {
    counts[classId] += amount;
    const auto parent = parents.find(classId);
    if (parent == parents.end()) break;
    classId = parent->second;
  }
}

std::vector<ClassNode> NestClasses(const std::vector<orvane::ClassInfo>& classes, const std::vector<size_t>& listed,
                                   const std::u16string& topParent) {
  std::map<QString, std::vector<size_t>> children;
  for (const size_t index : listed) children[Folded(classes[index].parentId)].push_back(index);
  const auto childrenOf = [&](const QString& parent) -> const std::vector<size_t>* {
    const auto found = children.find(parent);
    return found != children.end() ? &found->second : nullptr;
  };

  // Depth first without recursion: each frame lists the children of the class on top of the path.
  struct Frame {
    const std::vector<size_t>* classes;
    size_t next;
    int node;
    QString id;
  };
  std::vector<ClassNode> nodes;
  const QString top = Folded(topParent);
  // The top's own id is on the path from the start, so a class with that id is never placed.
  std::set<QString> path{top};
  std::vector<Frame> stack{{childrenOf(top), 0, -1, top}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.classes == nullptr || frame.next >= frame.classes->size()) {
      // Only ids on the open path block a class, so the id is released once its children are done.
      path.erase(frame.id);
      stack.pop_back();
      continue;
    }
    const size_t index = (*frame.classes)[frame.next++];
    const QString id = Folded(classes[index].id);
    if (!path.insert(id).second) continue;
    // The stack size is the depth: 1 while only the top's frame is open. This is also the last use
    // of frame, which the push below may leave dangling.
    nodes.push_back({index, frame.node, int(stack.size())});
    stack.push_back({childrenOf(id), 0, int(nodes.size()) - 1, id});
  }
  return nodes;
}

}  // namespace kest::gui
