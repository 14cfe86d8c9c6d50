#pragma once
// The platform's list of print services, read from the reply of "GetServiceList": its
// departments and the services under them, and the printers of one service.

#include <json/value.h>

#include <string>
#include <vector>

#include "common/label_platform/request_body.h"
#include "common/label_platform/request_records.h"
#include "gui/pickers/service_info.h"

namespace kest::gui {

struct ServiceList {
  std::vector<orvane::DeptInfo> departments;
  std::vector<orvane::ServiceInfo> services;
};

// Where a reply of the older shape (an array of services without departments) puts its one
// department "打印服务" (id "0"): before the services whenever the array has elements, or after
// them only when a service was read.
enum class OlderShapeDepartment { kFirst, kAfterServices };

// The reply's "data" when the reply is a JSON object whose "ret" is the integer 0. Otherwise false
// with the message to show: "JSON格式不正确！", the reply's "msg", or "获取打印服务列表失败！".
// hasData is false for a good reply without "data".
bool ReadServiceListReply(const ByteVector& body, Json::Value& data, bool& hasData, std::u16string& message);

// The departments and services of data: an object with "Departments" and "Services" arrays, or the
// older array of services.
ServiceList BuildServiceList(const Json::Value& data, OlderShapeDepartment department);

// The services whose parent is the department's id (compared without regard to case), in list order.
std::vector<const orvane::ServiceInfo*> ServicesOf(const ServiceList& list, const orvane::DeptInfo& department);

// The printers of a printers text; false when it is not JSON or neither an array nor null.
// Entries that are neither objects nor null are left out; a name or desc that is not a string is
// empty.
bool ReadServicePrinters(const std::string& printers, std::vector<ServicePortInfo>& out);

}  // namespace kest::gui
