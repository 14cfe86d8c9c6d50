/*
 * Prints a record on an installed printer through the context, with the port's copies multiplied
 * by the record's count.
 */
#include "engine/ports/printer_port.h"

#include "engine/context/lfx_context.h"

namespace orvane {

int32_t ParamPrinter::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) {
  return context.PrintToPrinter(printDefault, data, dataLength, CopiesFor(count), printerName, langSet,
                                autoAdaptive, singleColor);
}

}  // namespace orvane
