/*
 * Parses the service-list reply and turns its data, in either of two shapes, into departments and
 * services, then answers lookups on the result. ReadServiceListReply checks the envelope,
 * BuildServiceList reads the data it hands back, and ServicesOf and ReadServicePrinters work on
 * the finished list and on one service's printers text. Array entries of the wrong type are
 * skipped rather than failing the whole list.
 */
#include "gui/pickers/service_list.h"

#include "common/json/json_bytes.h"
#include "platform/codepage/compare.h"

namespace kest::gui {
namespace {

// Entries of an array member that is null or a non-empty array; nothing for other members.
const Json::Value* ListMember(const Json::Value& data, const char* key) {
  if (!data.isMember(key)) return nullptr;
  const Json::Value& member = data[key];
  return member.isNull() || (member.isArray() && !member.empty()) ? &member : nullptr;
}

bool IsEntry(const Json::Value& entry) { return entry.isObject() || entry.isNull(); }

std::u16string Text(const Json::Value& entry, const char* key) {
  std::u16string text;
  ReadJsonStringOr(entry, key, u"", text);
  return text;
}

orvane::ServiceInfo ReadService(const Json::Value& entry, bool withParent) {
  orvane::ServiceInfo service;
  service.id = Text(entry, "id");
  // "0" is the id BuildServiceList gives the single department of the older shape, so ServicesOf
  // finds these services there.
  service.parent = withParent ? Text(entry, "parent") : u"0";
  service.name = Text(entry, "name");
  service.ipaddr = Text(entry, "ipaddr");
  if (entry.isObject() && entry.isMember("printers")) service.printers = orvane::WriteStyledJson(entry["printers"]);
  return service;
}

}  // namespace

bool ReadServiceListReply(const ByteVector& body, Json::Value& data, bool& hasData, std::u16string& message) {
  Json::Value root;
  // A null root passes the type test but has no members, so it fails as bad format; arrays and
  // scalars are stopped first because isMember may not be called on them.
  if (!orvane::ParseJsonBytes(reinterpret_cast<const char*>(body.data()), body.size(), root) ||
      !(root.isObject() || root.isNull()) || !root.isMember("ret")) {
    message = u"JSON格式不正确！";
    return false;
  }
  const Json::Value& ret = root["ret"];
  // The type is checked first: a ret of "0" or 0.0 counts as a failure, as does 1.
  if (ret.type() != Json::intValue || ret.asInt64() != 0) {
    if (!ReadJsonString(root, "msg", message)) message = u"获取打印服务列表失败！";
    return false;
  }
  hasData = root.isMember("data");
  data = hasData ? root["data"] : Json::Value();
  return true;
}

ServiceList BuildServiceList(const Json::Value& data, OlderShapeDepartment department) {
  ServiceList list;
  if (data.isObject()) {
    if (const Json::Value* departments = ListMember(data, "Departments")) {
      for (const Json::Value& entry : *departments)
        if (IsEntry(entry)) list.departments.push_back({Text(entry, "id"), Text(entry, "name")});
    }
    if (const Json::Value* services = ListMember(data, "Services")) {
      for (const Json::Value& entry : *services)
        if (IsEntry(entry)) list.services.push_back(ReadService(entry, true));
    }
    return list;
  }
  if (!data.isArray() || data.empty()) return list;
  const orvane::DeptInfo older{u"0", u"打印服务"};
  if (department == OlderShapeDepartment::kFirst) list.departments.push_back(older);
  for (const Json::Value& entry : data)
    if (IsEntry(entry)) list.services.push_back(ReadService(entry, false));
  // For [5] the number is skipped and no service is read: kFirst still gives a department,
  // kAfterServices gives none.
  if (department == OlderShapeDepartment::kAfterServices && !list.services.empty()) list.departments.push_back(older);
  return list;
}

std::vector<const orvane::ServiceInfo*> ServicesOf(const ServiceList& list, const orvane::DeptInfo& department) {
  // The pointers lead into list.services, so they end with that list or when it reallocates. A
  // service whose parent matches no department turns up under none.
  std::vector<const orvane::ServiceInfo*> services;
  for (const orvane::ServiceInfo& service : list.services)
    if (kest::codepage::EqualsIgnoringCase(service.parent, department.id)) services.push_back(&service);
  return services;
}

bool ReadServicePrinters(const std::string& printers, std::vector<ServicePortInfo>& out) {
  Json::Value root;
  if (!orvane::ParseJsonBytes(printers.data(), printers.size(), root) || !(root.isArray() || root.isNull()))
    return false;
  // Cleared only after a good parse, so a failure leaves the caller's entries as they were.
  out.clear();
  for (const Json::Value& entry : root)
    if (IsEntry(entry)) out.push_back({Text(entry, "name"), Text(entry, "desc")});
  return true;
}

}  // namespace kest::gui
