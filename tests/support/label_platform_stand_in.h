#pragma once
// The label platform as the GUI meets it, on 127.0.0.1: logins at "/Auth.ashx", read with the test key
// pair and accepted for the accounts the test names, and the signed form requests at "/Service.ashx"
// ("GetUserLabels", "GetLabelFile", "GetLabelThumb", "GetServiceList", ...) answered by their method;
// the replies of the print-service list in both its shapes; the labels bound to print services, which
// "GetBindLabels" lists and "BindLabel" binds to a printer.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/http_stand_in.h"
#include "tests/support/platform_login_reader.h"

namespace kest::test {

// {"ret": ret, "msg": msgJson, "data": dataJson}, JSON texts as given.
ScriptedReply PlatformReply(int ret, const std::string& msgJson, const std::string& dataJson = "null");

// A label bound to a printer of a print service, and the class it is listed under.
struct BoundLabel {
  std::string id;
  std::string labelClass;
  std::string name;
  std::string printer;
};
struct BoundClass {
  std::string id;
  std::string name;
  std::string parent;
  std::vector<BoundLabel> labels;
};
// The "data" of the bound-label replies: [{"FID", "FName", "FParentID", "Labels": [{"FID", "FClass",
// "FName", "FPrinter"}, ...]}, ...].
std::string BoundLabelsData(const std::vector<BoundClass>& classes);

class LabelPlatformStandIn {
 public:
  // The token an accepted login hands out.
  static constexpr char kToken[] = "GUI-TOKEN-0123456789abcdefghijkl";
  // The refusal of a login with unknown credentials.
  static constexpr char kRefusal[] = "账号或密钥错误";

  LabelPlatformStandIn();
  uint16_t Port() const { return http_.Port(); }

  // Accepts logins with this "appid" and "appkey" as they travel (the key hashed or not); every other
  // login is refused with "ret" 5 and kRefusal. An accepted login's "data" is {"appid": appid}.
  void AcceptLogin(const std::string& appid, const std::string& appkey);
  // The reply to every later request of that method.
  void Answer(const std::string& method, ScriptedReply reply);
  // The reply to a request of that method whose form field has that value (thumbnails by "FLabelID");
  // it goes before the method's own reply.
  void AnswerFor(const std::string& method, const std::string& field, const std::string& value,
                 ScriptedReply reply);
  // The labels bound to the print service of that id. "GetBindLabels" with its "FServiceID" answers
  // {"ret":0,"msg":"","data": BoundLabelsData}; "BindLabel" with it binds each "FLabelID_<n>" of the
  // first "FLabelCount" to "FPrinter" and answers with the new list. A reply set by Answer goes first.
  void BindService(const std::string& serviceId, std::vector<BoundClass> classes);
  // Requests of the method ("Login", "GetLabelThumb", ...) wait for Release (at most a few seconds),
  // so that their answers come later. Requests are served one at a time: a held one holds the ones
  // behind it too.
  void Hold(const std::string& method);
  void Release();

  // The logins received, read, in order (a held one as soon as it came).
  std::vector<ReceivedLogin> Logins() const;
  // Form requests of that method, in order.
  std::vector<RecordedRequest> Requests(const std::string& method) const;
  bool WaitForRequests(const std::string& method, size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  ScriptedReply Answer(const RecordedRequest& request);
  ScriptedReply AnswerLogin(const RecordedRequest& request);
  // The bound labels' reply, or none for another method or an unknown service; locked.
  std::optional<ScriptedReply> AnswerBinding(const std::string& method, const RecordedRequest& request);
  void WaitWhileHeld(std::unique_lock<std::mutex>& lock, const std::string& method);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::pair<std::string, std::string>> accounts_;
  std::map<std::string, ScriptedReply> replies_;
  std::map<std::pair<std::string, std::string>, std::map<std::string, ScriptedReply>> repliesFor_;
  std::set<std::string> held_;
  std::map<std::string, std::vector<BoundClass>> boundLabels_;  // by service id
  std::vector<ReceivedLogin> logins_;
  HttpStandIn http_;  // last: stops serving before the rest goes
};

// The fields of a form request body ("a=1&b=x%20y") in order, names and values decoded.
std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body);
// The decoded value of the first form field of that name; empty when there is none.
std::string FormValue(const std::string& body, const std::string& field);

struct PlatformDepartment {
  std::string id;
  std::string name;
};

struct PlatformService {
  std::string id;
  std::string parent;
  std::string name;
  std::string ipaddr;
  std::optional<std::string> printers;  // the member's JSON text; none leaves the member out
};

// The reply of "GetServiceList": {"ret":0,"msg":"","data":{"Departments":[...],"Services":[...]}}.
ScriptedReply ServiceListReply(const std::vector<PlatformDepartment>& departments,
                               const std::vector<PlatformService>& services);
// Its older shape, services without departments: {"ret":0,"msg":"","data":[services without "parent"]}.
ScriptedReply OlderServiceListReply(const std::vector<PlatformService>& services);
// Printers as a print service registers them: [{"name": ..., "desc": ...}, ...].
std::string ServicePrinters(const std::vector<std::pair<std::string, std::string>>& nameAndDesc);

}  // namespace kest::test
