/*
 * Connects the preview to the print-settings file: it reads the chosen port, saves the panel's
 * options and builds the port for a run. The section from ChosenPrintPort leads to the type from
 * ChosenPortType, and MakePreviewPort needs both. The copies are not saved here; they go only into
 * the port.
 */
#include "gui/preview/print/preview_print_settings.h"

#include "common/ini/port_section_keys.h"
#include "engine/ports/port_settings.h"
#include "gui/config/print_settings/print_settings_file.h"

namespace orvane {

using kest::gui::kDefaultSection;

std::u16string ChosenPrintPort(const kest::gui::ConfigFile& settings) {
  std::u16string section;
  settings.ReadString(kDefaultSection, u"PrintPort", section);
  return section;
}

void SavePrintOptions(const kest::gui::ConfigFile& settings, const PreviewPrintOptions& options) {
  settings.WriteInt(kDefaultSection, u"PrintInterval", options.interval);
  settings.WriteInt(kDefaultSection, u"AutoClose", options.autoClose ? 1 : 0);
  settings.WriteInt(kDefaultSection, u"PrintDefaultValue", options.printDefault ? 1 : 0);
  settings.WriteInt(kDefaultSection, u"UniqueKey", options.uniqueKey ? 1 : 0);
}

std::u16string ChosenPortType(const kest::gui::ConfigFile& settings, const std::u16string& section) {
  std::u16string type;
  settings.ReadString(kDefaultSection, u"PrintPortType", type);
  if (type.empty()) settings.ReadString(section, kest::port_section::kType, type);
  return type;
}

std::unique_ptr<PrintParams> MakePreviewPort(const kest::gui::ConfigFile& settings, const std::u16string& section,
                                             const std::u16string& type, const PreviewPrintOptions& options,
                                             bool labelHasKeywords) {
  std::unique_ptr<PrintParams> port = CreatePrintParams(settings.Path(), section, type);
  if (!port) return nullptr;
  port->copies = options.copies;
  port->printDefault = options.printDefault ? 1 : 0;
  // Both conditions must hold: a ticked option on a label without keywords still gives 0.
  port->unique = options.uniqueKey && labelHasKeywords ? 1 : 0;
  // This follows CreatePrintParams so that it overrides any loadFlag set there; StartPrint later
  // passes the flag to LoadTemplate.
  if (port->kind == kPortPdfFile || port->kind == kPortImageFile) port->loadFlag = 0;
  return port;
}

}  // namespace orvane
