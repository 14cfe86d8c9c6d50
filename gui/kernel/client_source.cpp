#include "gui/kernel/client_source.h"

#include "common/platform_client/data_service.h"

namespace kest::gui {

orvane::DataService* ClientOf(const ClientSource& source) {
  return source ? source() : orvane::DataService::Instance();
}

}  // namespace kest::gui
