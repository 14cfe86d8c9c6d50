#pragma once
// What the print binding window is opened with: the print service record of this PC with the ports
// the service registers, and the connection to the label server.

#include <memory>
#include <string>

#include "common/label_platform/request_records.h"
#include "gui/pickers/service_info.h"

namespace kest::gui {

// The sections of the shared file the service registers (`Enable` 1 and a port type the service
// knows), in file order, as a styled JSON array of {"name": the section, "desc": its `Name`}.
std::string RegisteredPortsJson();

// The binding password: `Password` of section "Binding" of the GUI's print-settings file, six
// decimal digits; false when it is missing or malformed.
bool ReadBindingPassword(std::u16string& password);

struct BindingRequest {
  orvane::ServiceInfo service;
  std::unique_ptr<ConnectInfo> login;
};

// The service record (id, `ServiceName` of `Server`, the registered ports) and the login as
// "admin" with the binding password to server:dataPort.
BindingRequest MakeBindingRequest(const std::u16string& serviceId, const std::u16string& server, int dataPort,
                                  const std::u16string& password);

}  // namespace kest::gui
