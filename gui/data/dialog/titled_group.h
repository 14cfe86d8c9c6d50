#pragma once
// A group box with its title around one widget.

class QGroupBox;
class QWidget;

namespace kest::gui {

QGroupBox* TitledGroup(QWidget* parent, const char* title, QWidget* content);

}  // namespace kest::gui
