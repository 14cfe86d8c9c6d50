#include "gui/config/editors/section_editor.h"

#include <QString>

namespace kest::gui {

void SectionEditor::FinishSave(bool saved) {
  if (saved) {
    accept();
    return;
  }
  messages_.ShowMessage(this, QStringLiteral("保存失败！"));
}

}  // namespace kest::gui
