#pragma once
// The port sections of the shared ini file: every enabled section of a known type becomes a
// registration entry and a port object, in file order.

#include <set>
#include <string>
#include <vector>

#include "service/ports/port_map.h"
#include "service/registration/registration_message.h"

namespace kest::service {

struct PortSectionsResult {
  std::vector<RegisteredPort> registered;  // in file order
  std::vector<std::u16string> warnings;    // settings the port's route cannot take, one line each
};

// installedPrinters: the printer names a LOCAL section must match exactly. storePath: the registry
// store of saved printer settings handed to printer ports.
PortSectionsResult ReadPortSections(const std::string& iniPath, const std::set<std::u16string>& installedPrinters,
                                    const std::string& storePath, CPrintParamsMap& ports);

}  // namespace kest::service
