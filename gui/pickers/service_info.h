#pragma once
// Print services of the platform: PCs that run the print service and registered with the label
// server, each with the printer ports it registered.

#include <string>

namespace orvane {

struct ServiceInfo {
  std::u16string id;
  std::u16string parent;  // the department's id
  std::u16string name;
  std::u16string ipaddr;
  std::string printers;  // UTF-8 JSON: an array of {"name": the port's section name, "desc": its description}
};

}  // namespace orvane

namespace kest::gui {

// One printer of a print service.
struct ServicePortInfo {
  std::u16string name;
  std::u16string desc;
};

}  // namespace kest::gui
