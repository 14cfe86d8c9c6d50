#pragma once
// The port objects of one run, by UTF-8 section name; filled at start-up, read-only afterwards.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "service/ports/service_ports.h"

namespace kest::service {

class CPrintParamsMap {
 public:
  // A null object is ignored; when the name is present already the first object stays.
  void RegisterPortParams(const std::u16string& sectionName, std::unique_ptr<CPrintParams> port);
  // Exact, case-sensitive comparison; null when absent.
  CPrintParams* FindPortParams(std::string_view name) const;
  size_t size() const { return ports_.size(); }
  // Every port, in name order.
  template <typename F>
  void ForEach(F&& visit) const {
    for (const auto& [name, port] : ports_) visit(*port);
  }
  template <typename F>
  void ForEachNamed(F&& visit) const {
    for (const auto& [name, port] : ports_) visit(name, *port);
  }

 private:
  std::map<std::string, std::unique_ptr<CPrintParams>, std::less<>> ports_;
};

}  // namespace kest::service
