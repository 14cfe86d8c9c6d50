// The RFID kit ports: the BaoBi add-in, and DASCOM printers opened and deselected around a job.

#include "engine/context/lfx_context.h"
#include "engine/rfid/thermal_binding.h"
#include "platform/codepage/codepage.h"
#include "service/log/service_log.h"
#include "service/ports/service_ports.h"

namespace kest::service {

namespace {

constexpr int32_t kKitNotLoaded = -100;
constexpr char16_t kDascomNotLoaded[] = u"得实RFID打印插件未装载！";

}  // namespace

// Open and Close are not overridden, so this port has no step around its sheets; printer, paper
// and chip settings go along with each call.
int32_t CParamBaoBi::Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                           int32_t dataLength) {
  return context.PrintBaoBi(printDefault, data, dataLength, copies, name, paperName, chipClass, upChannel);
}

// Each outcome, success included, is returned through the context's Report as a code with its
// text. A non-zero code from the kit is passed on unchanged and also shown in the text.
int32_t CParamDascom::Open(orvane::LFXContext& context) {
  orvane::ThermalBinding& kit = orvane::ThermalBinding::Instance();
  if (!kit.loaded()) return context.Report({kKitNotLoaded, kDascomNotLoaded});
  const int32_t opened = kit.OpenPrinter(kest::codepage::Utf16ToUtf8(name), mode);
  if (opened != 0) return context.Report({opened, u"打开得实RFID打印机失败：" + DecimalText(opened)});
  return context.Report({0, u"打开得实RFID打印机成功！"});
}

// The copies argument stays unnamed because the DASCOM route is given no count.
int32_t CParamDascom::Print(orvane::LFXContext& context, int32_t printDefault, int32_t, const char* data,
                            int32_t dataLength) {
  return context.PrintDascom(printDefault, data, dataLength, name, key, cpu, mode, keyType);
}

// The call takes no printer name: it clears whatever the shared binding has selected, so it
// belongs after this port's own Open, with no other DASCOM port opened in between.
int32_t CParamDascom::Close(orvane::LFXContext& context) {
  orvane::ThermalBinding& kit = orvane::ThermalBinding::Instance();
  if (!kit.loaded()) return context.Report({kKitNotLoaded, kDascomNotLoaded});
  const int32_t closed = kit.ClearSelectedPrinter();
  if (closed != 0) return context.Report({closed, u"关闭得实RFID打印机失败：" + DecimalText(closed)});
  return context.Report({0, u"关闭得实RFID打印机成功！"});
}

}  // namespace kest::service
