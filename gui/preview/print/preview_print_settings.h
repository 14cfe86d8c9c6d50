#pragma once
// The preview's side of the print-settings file: the chosen port, the options the preview keeps in
// section "DEFAULT", and the port object a print run writes through.

#include <memory>
#include <string>

#include "engine/ports/print_params.h"
#include "gui/config/config_file.h"
#include "gui/preview/print/preview_print_window.h"

namespace orvane {

// "PrintPort" of "DEFAULT": the section of the chosen port; empty when none is chosen.
std::u16string ChosenPrintPort(const kest::gui::ConfigFile& settings);

// "PrintInterval", "AutoClose", "PrintDefaultValue" and "UniqueKey" of "DEFAULT".
void SavePrintOptions(const kest::gui::ConfigFile& settings, const PreviewPrintOptions& options);

// "PrintPortType" of "DEFAULT", or when that is empty the section's own "Type".
std::u16string ChosenPortType(const kest::gui::ConfigFile& settings, const std::u16string& section);

// The port of that type (compared exactly) configured from the section, with what the preview
// gives it: the copies, the print-default flag, the keyword flag (the option ticked and the label
// has keyword names) and, for the file ports, templates loaded without their printer settings.
// Null for a type that names no port.
std::unique_ptr<PrintParams> MakePreviewPort(const kest::gui::ConfigFile& settings, const std::u16string& section,
                                             const std::u16string& type, const PreviewPrintOptions& options,
                                             bool labelHasKeywords);

}  // namespace orvane
