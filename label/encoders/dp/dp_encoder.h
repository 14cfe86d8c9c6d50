#pragma once
// Direct Protocol: the whole sheet as one PRBUF picture, framed by the media set-up, an optional tag
// write with lock, and the print command with the quantity.

#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"

namespace orvane {

class KPaper;
struct RfidContent;

class DPEncoder {
 public:
  // printerSetup is taken as by every encoder; this language has no set-up commands of its own.
  DPEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  // Empties the output and writes the set-up with the media size in dots.
  void BeginLabel();
  // The print command with the quantity.
  void EndLabel();
  // The sheet (consumed) as a PRBUF picture at its place; nothing for a sheet that gives none.
  void EncodeImage(kest::gfx::Bitmap sheet);
  // The label's tag data (UTF-8) as the content asks.
  void EncodeRfid(const RfidContent& content, const std::string& tagData);
  // rfidType, hex, areaType and readonly as in the template's RFID content. Hex data must be an even
  // count of hexadecimal digits, and a lock needs the tag access password setting; otherwise nothing
  // is written and the job is refused.
  void EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly, const std::string& tagData);
  // Replaces out with a copy of the finished command bytes.
  void TakeOutput(std::string& out) const { out = output; }

  // True when the job must not be printed (tag data or lock it cannot write).
  bool Refused() const { return refused_; }

 private:
  const KPaper& paper;
  int32_t copies;
  int32_t rotation;
  std::string output;
  bool refused_ = false;
};

}  // namespace orvane
