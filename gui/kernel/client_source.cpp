/*
 * Picks the DataService to use, asking the source again at each call.
 */
#include "gui/kernel/client_source.h"

#include "common/label_platform/data_service.h"

namespace kest::gui {

orvane::DataService* ClientOf(const ClientSource& source) {
  return source ? source() : orvane::DataService::Instance();
}

}  // namespace kest::gui
