#include "service/upload/service_print_label.h"

#include "common/label_platform/data_session.h"

namespace kest::service {

UploadOutcome ServicePrintLabel(const DataServiceSettings& settings, const std::u16string& labelId, int32_t copies,
                                const std::u16string& primaryKey, bool unique, const std::string& flowSources,
                                const std::string& sheetText) {
  // One session per request: its message belongs to this call alone.
  DataSession session(settings.userName, settings.appSecret, settings.path, settings.host, settings.port);
  session.RequireTextMessage(true);
  UploadOutcome outcome;
  outcome.code = session.PrintLabel(u"", labelId, copies, primaryKey, unique,
                                    flowSources.empty() ? nullptr : flowSources.data(),
                                    static_cast<int>(flowSources.size()),
                                    reinterpret_cast<const uint8_t*>(sheetText.data()), sheetText.size(),
                                    outcome.data);
  outcome.message = session.Message();
  return outcome;
}

}  // namespace kest::service
