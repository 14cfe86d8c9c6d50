#pragma once
// Route settings for one test, the previous ones restored afterwards.

#include "engine/route/route_settings.h"

namespace kest::test {

class RouteSettingsScope {
 public:
  explicit RouteSettingsScope(const orvane::RouteSettings& settings) : saved_(orvane::CurrentRouteSettings()) {
    orvane::SetRouteSettings(settings);
  }
  ~RouteSettingsScope() { orvane::SetRouteSettings(saved_); }
  RouteSettingsScope(const RouteSettingsScope&) = delete;
  RouteSettingsScope& operator=(const RouteSettingsScope&) = delete;

 private:
  orvane::RouteSettings saved_;
};

}  // namespace kest::test
