#pragma once
// The modal pickers a label kernel runs for its host: the print port, a label of the platform and a
// print service. The program gives the real dialogs; tests give scripted ones.

#include <cstdint>
#include <string>

namespace kest::gui {

// A label picked in the label picker, with the class selected last in its tree.
struct LabelChoice {
  std::u16string classId;
  std::u16string className;
  std::u16string labelId;
  std::u16string labelCode;
  std::u16string labelName;
  std::u16string labelNote;
  std::u16string dataSource;
  std::u16string thumb;
  int32_t width = 0;
  int32_t length = 0;
};

struct ServiceChoice {
  std::u16string serviceId;
  std::u16string serviceName;
  std::u16string printerName;  // from the service-and-printer picker only
};

class KernelDialogs {
 public:
  virtual ~KernelDialogs() = default;
  // The print-settings dialog with no preset; true with the chosen port section after OK.
  virtual bool ChoosePrintPort(std::u16string& section) = 0;
  // The label picker; true with the chosen label after OK.
  virtual bool ChooseLabel(LabelChoice& choice) = 0;
  // The service picker, or with withPrinter the service-and-printer picker; true after OK.
  virtual bool ChooseService(bool withPrinter, ServiceChoice& choice) = 0;
};

}  // namespace kest::gui
