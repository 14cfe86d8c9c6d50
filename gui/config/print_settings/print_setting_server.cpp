/*
 * Offers the label server as a target: the page has only an explanatory text, and choosing it
 * needs no selection.
 */
#include "gui/config/print_settings/print_setting_server.h"

#include <QBoxLayout>
#include <QLabel>

#include "gui/config/print_settings/print_settings_file.h"

namespace kest::gui {

CPrintSettingServer::CPrintSettingServer(std::u16string current, const PrintSettingTools& tools, QWidget* parent)
    : PrintSettingPage(std::move(current), tools, parent) {
  auto* text = new QLabel(
      QStringLiteral("将目标打印端口设为服务器时，只会将打印数据上传到服务器，而不会真实打印到打印机。"), this);
  text->setObjectName(QStringLiteral("serverText"));
  text->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addStretch(1);
}

bool CPrintSettingServer::SaveSelection(std::u16string& result) {
  // There is just one server target, so the same constant is both its section name and its type.
  // result stays unchanged when the write fails.
  if (!SaveTarget(kServerTarget, kServerTarget)) return false;
  result = kServerTarget;
  return true;
}

}  // namespace kest::gui
