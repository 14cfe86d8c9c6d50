/*
 * Plays the label platform on a local HTTP server, so that tests can script its replies and look
 * at what a client sent. Requests reach the private Answer, which judges logins by their
 * credentials and looks up other replies by method, from the most specific scripted one down to
 * the stored label bindings. Scripted replies, holds, bindings and logins are shared between the
 * test and the request handler under mutex_. A reply or hold has to be set before the request it
 * is meant for is answered.
 */
#include "tests/support/label_platform_stand_in.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdlib>
#include <sstream>

namespace kest::test {
namespace {

// Bounds a hold, so that a test which fails before Release does not block the server for good. It
// is shorter than the default timeout of WaitForRequests.
constexpr auto kHoldLimit = std::chrono::seconds(4);

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Undoes form encoding: both "a+b" and "a%20b" give "a b". A '%' with fewer than two characters
// after it is kept as it stands.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

// Turns text into a value so that it can be nested in a reply as JSON and not as a quoted string.
// The text must be valid JSON, as parse errors are not reported.
Json::Value Parsed(const std::string& text) {
  Json::Value value;
  std::istringstream in(text);
  std::string errors;
  Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors);
  return value;
}

Json::Value ServiceEntry(const PlatformService& service, bool withParent) {
  Json::Value entry(Json::objectValue);
  entry["id"] = service.id;
  if (withParent) entry["parent"] = service.parent;
  entry["name"] = service.name;
  entry["ipaddr"] = service.ipaddr;
  if (service.printers) entry["printers"] = Parsed(*service.printers);
  return entry;
}

}  // namespace

// Joins the texts without quoting or escaping, so a string message must bring its own quotes: 0,
// "\"\"" and "[]" give {"ret":0,"msg":"","data":[]}.
ScriptedReply PlatformReply(int ret, const std::string& msgJson, const std::string& dataJson) {
  return ScriptedReply::Json("{\"ret\":" + std::to_string(ret) + ",\"msg\":" + msgJson + ",\"data\":" + dataJson +
                             "}");
}

std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    // Items are split before decoding, so an encoded %26 or %3D stays part of its value. Only the
    // first '=' separates: "a=b=c" is the field a with the value "b=c".
    const std::string item = body.substr(start, end - start);
    const size_t equals = item.find('=');
    if (equals == std::string::npos) {
      fields.emplace_back(PercentDecoded(item), "");
    } else {
      fields.emplace_back(PercentDecoded(item.substr(0, equals)), PercentDecoded(item.substr(equals + 1)));
    }
    start = end + 1;
  }
  return fields;
}

std::string FormValue(const std::string& body, const std::string& field) {
  for (const auto& [name, value] : FormFields(body))
    if (name == field) return value;
  return {};
}

std::string BoundLabelsData(const std::vector<BoundClass>& classes) {
  Json::Value data(Json::arrayValue);
  for (const BoundClass& boundClass : classes) {
    Json::Value entry(Json::objectValue);
    entry["FID"] = boundClass.id;
    entry["FName"] = boundClass.name;
    entry["FParentID"] = boundClass.parent;
    // Set before the loop, so a class without labels still has an empty "Labels" array.
    entry["Labels"] = Json::Value(Json::arrayValue);
    for (const BoundLabel& label : boundClass.labels) {
      Json::Value item(Json::objectValue);
      item["FID"] = label.id;
      item["FClass"] = label.labelClass;
      item["FName"] = label.name;
      item["FPrinter"] = label.printer;
      entry["Labels"].append(item);
    }
    data.append(entry);
  }
  return Compact(data);
}

// The handler keeps this object's address. That stays valid because the mutex member makes the
// class neither copyable nor movable.
LabelPlatformStandIn::LabelPlatformStandIn() {
  http_.Respond([this](const RecordedRequest& request) { return Answer(request); });
}

// Accounts are pairs, so one appid can be accepted with several keys, and adding a pair twice
// changes nothing.
void LabelPlatformStandIn::AcceptLogin(const std::string& appid, const std::string& appkey) {
  std::lock_guard<std::mutex> lock(mutex_);
  accounts_.emplace(appid, appkey);
}

void LabelPlatformStandIn::Answer(const std::string& method, ScriptedReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[method] = std::move(reply);
}

void LabelPlatformStandIn::AnswerFor(const std::string& method, const std::string& field, const std::string& value,
                                     ScriptedReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  repliesFor_[{method, field}][value] = std::move(reply);
}

// Replaces the whole list of that service, including printers set by earlier "BindLabel" requests.
void LabelPlatformStandIn::BindService(const std::string& serviceId, std::vector<BoundClass> classes) {
  std::lock_guard<std::mutex> lock(mutex_);
  boundLabels_[serviceId] = std::move(classes);
}

// The caller must hold mutex_; locking it again here would deadlock. "BindLabel" changes the
// stored list itself, so later "GetBindLabels" replies show the new printer.
std::optional<ScriptedReply> LabelPlatformStandIn::AnswerBinding(const std::string& method,
                                                                 const RecordedRequest& request) {
  if (method != "GetBindLabels" && method != "BindLabel") return std::nullopt;
  const auto service = boundLabels_.find(FormValue(request.body, "FServiceID"));
  if (service == boundLabels_.end()) return std::nullopt;
  if (method == "BindLabel") {
    // A count of 2 reads FLabelID_0 and FLabelID_1; a missing count is 0 and binds nothing. Ids
    // not in the list are passed over.
    const int count = std::atoi(FormValue(request.body, "FLabelCount").c_str());
    const std::string printer = FormValue(request.body, "FPrinter");
    for (int i = 0; i < count; ++i) {
      const std::string id = FormValue(request.body, "FLabelID_" + std::to_string(i));
      for (BoundClass& boundClass : service->second)
        for (BoundLabel& label : boundClass.labels)
          if (label.id == id) label.printer = printer;
    }
  }
  return PlatformReply(0, "\"\"", BoundLabelsData(service->second));
}

void LabelPlatformStandIn::Hold(const std::string& method) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_.insert(method);
}

// Ends the holds of all methods at once. The lock is dropped before the notification, so a woken
// request can take it straight away.
void LabelPlatformStandIn::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.clear();
  }
  released_.notify_all();
}

std::vector<ReceivedLogin> LabelPlatformStandIn::Logins() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logins_;
}

// Logins go to another path and do not appear here; Logins returns those.
std::vector<RecordedRequest> LabelPlatformStandIn::Requests(const std::string& method) const {
  std::vector<RecordedRequest> matching;
  for (RecordedRequest& request : http_.Requests())
    if (request.Path() == "/Service.ashx" && request.QueryValue("method") == method) matching.push_back(request);
  return matching;
}

// The server counts requests of every kind, so this waits for one more of any kind and then counts
// the method's own again. One deadline covers all rounds, so unrelated requests do not extend the
// timeout.
bool LabelPlatformStandIn::WaitForRequests(const std::string& method, size_t count,
                                           std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Requests(method).size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    http_.WaitForRequests(http_.Requests().size() + 1, left);
  }
  return true;
}

// Needs the lock held and returns with it held. While waiting it is released, which lets the test
// call Release or Logins. The condition is tested again after a wake-up, and after kHoldLimit the
// request goes on although still held.
void LabelPlatformStandIn::WaitWhileHeld(std::unique_lock<std::mutex>& lock, const std::string& method) {
  released_.wait_for(lock, kHoldLimit, [&] { return held_.count(method) == 0; });
}

ScriptedReply LabelPlatformStandIn::AnswerLogin(const RecordedRequest& request) {
  ReceivedLogin login = ReadLogin(request);
  const std::string appid = login.credentials["appid"].asString();
  std::unique_lock<std::mutex> lock(mutex_);
  // Recorded before the wait, so a test can see a held login before it is answered.
  logins_.push_back(login);
  WaitWhileHeld(lock, login.request["method"].asString());
  // A bad signature and an unknown account get the same refusal, but Logins keeps signatureValid,
  // which tells them apart.
  if (!login.signatureValid || accounts_.count({appid, login.credentials["appkey"].asString()}) == 0)
    return PlatformReply(5, Quoted(kRefusal));
  return PlatformReply(0, Quoted(WrapToken(kToken)), "{\"appid\":" + Quoted(appid) + "}");
}

ScriptedReply LabelPlatformStandIn::Answer(const RecordedRequest& request) {
  if (request.Path() == "/Auth.ashx") return AnswerLogin(request);
  const std::string method = request.QueryValue("method");
  std::unique_lock<std::mutex> lock(mutex_);
  // Replies are looked up after the wait, so one set during a hold still applies to the held
  // request.
  WaitWhileHeld(lock, method);
  // Keys are sorted by method and field, so if two fields of a request match, the field name that
  // sorts first decides. A field missing from the body counts as an empty value.
  for (const auto& [key, byValue] : repliesFor_) {
    if (key.first != method) continue;
    const auto found = byValue.find(FormValue(request.body, key.second));
    if (found != byValue.end()) return found->second;
  }
  const auto found = replies_.find(method);
  if (found != replies_.end()) return found->second;
  if (std::optional<ScriptedReply> bound = AnswerBinding(method, request)) return *bound;
  // A method with nothing scripted fails with status 500, so a forgotten reply shows up in the
  // test.
  return ScriptedReply::Json("{}", 500);
}

ScriptedReply ServiceListReply(const std::vector<PlatformDepartment>& departments,
                               const std::vector<PlatformService>& services) {
  Json::Value data(Json::objectValue);
  data["Departments"] = Json::Value(Json::arrayValue);
  for (const PlatformDepartment& department : departments) {
    Json::Value entry(Json::objectValue);
    entry["id"] = department.id;
    entry["name"] = department.name;
    data["Departments"].append(entry);
  }
  data["Services"] = Json::Value(Json::arrayValue);
  for (const PlatformService& service : services) data["Services"].append(ServiceEntry(service, true));
  return PlatformReply(0, "\"\"", Compact(data));
}

ScriptedReply OlderServiceListReply(const std::vector<PlatformService>& services) {
  Json::Value data(Json::arrayValue);
  for (const PlatformService& service : services) data.append(ServiceEntry(service, false));
  return PlatformReply(0, "\"\"", Compact(data));
}

// The text fits PlatformService::printers, which ServiceEntry parses back into the reply.
std::string ServicePrinters(const std::vector<std::pair<std::string, std::string>>& nameAndDesc) {
  Json::Value printers(Json::arrayValue);
  for (const auto& [name, desc] : nameAndDesc) {
    Json::Value entry(Json::objectValue);
    entry["name"] = name;
    entry["desc"] = desc;
    printers.append(entry);
  }
  return Compact(printers);
}

}  // namespace kest::test
