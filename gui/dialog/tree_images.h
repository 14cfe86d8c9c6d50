#pragma once
// The images of the pickers' trees: 16 pixels wide each, cut from one strip, magenta transparent.

#include <QIcon>

namespace kest::gui {

enum class TreeImage { kClass = 0, kDepartment = 1, kDocument = 2, kService = 3 };

QIcon TreeIcon(TreeImage image);

}  // namespace kest::gui
