/*
 * Gathers what the binding window is opened with from two stores: the shared ini gives the service
 * name and the port sections, the print-settings file gives the password. MakeBindingRequest puts
 * the ports' JSON into the service record and always builds a login. It does not check the
 * password, so its caller has to keep the result of ReadBindingPassword and drop the login when
 * that was false.
 */
#include "gui/tray/binding_request.h"

#include "common/ini/port_section_keys.h"
#include "common/json/json_bytes.h"
#include "gui/config/app_ini.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"

namespace kest::gui {

namespace {

bool IsRegisteredType(const std::u16string& type) {
  for (const std::u16string_view known : kest::port_section::kServicePortTypes)
    if (kest::codepage::EqualsIgnoringCase(type, known)) return true;
  return false;
}

}  // namespace

std::string RegisteredPortsJson() {
  std::vector<std::u16string> sections;
  AppIniSectionNames(sections);
  Json::Value ports(Json::arrayValue);
  for (const std::u16string& section : sections) {
    if (AppIniReadInt(section, kest::port_section::kEnable) != 1) continue;
    std::u16string type, name;
    AppIniReadString(section, kest::port_section::kType, type);
    // A port that is enabled but of an unlisted type is left out; letter case in the type does not
    // matter.
    if (!IsRegisteredType(type)) continue;
    AppIniReadString(section, kest::port_section::kName, name);
    Json::Value port(Json::objectValue);
    port["name"] = kest::codepage::Utf16ToUtf8(section);
    port["desc"] = kest::codepage::Utf16ToUtf8(name);
    ports.append(port);
  }
  return orvane::WriteStyledJson(ports);
}

bool ReadBindingPassword(std::u16string& password) {
  std::u16string text;
  PrintSettingsFile().ReadString(u"Binding", u"Password", text);
  if (text.size() != 6) return false;
  for (const char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  // Assigned only after all six characters passed: "12345" and "12a456" both return false and
  // leave the caller's string as it was.
  password = text;
  return true;
}

BindingRequest MakeBindingRequest(const std::u16string& serviceId, const std::u16string& server, int dataPort,
                                  const std::u16string& password) {
  BindingRequest request;
  request.service.id = serviceId;
  AppIniReadString(u"Server", u"ServiceName", request.service.name);
  request.service.printers = RegisteredPortsJson();
  request.login = std::make_unique<ConnectInfo>();
  request.login->IPAddr = server;
  request.login->port = dataPort;
  request.login->AppID = u"admin";
  request.login->AppKey = password;
  return request;
}

}  // namespace kest::gui
