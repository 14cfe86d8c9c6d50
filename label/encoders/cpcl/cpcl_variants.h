#pragma once
// CPCL printer models: native single-line text in each model's resident fonts, chosen by the text's
// font height; the ZR138 also switches the printer to GB18030 text and the CC3 ends its labels with a
// gap sense.

#include "label/encoders/cpcl/cpcl_encoder.h"

namespace orvane {

class CPCLEncoderZPRT : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
};

class CPCLEncoderHPRT_A300S : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
};

class CPCLEncoderHPRT : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
};

class CPCLEncoderZPRT_ZR138 : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;
  void BeginLabel() override;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
};

class CPCLEncoderSPRT : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
  CpclTurnNames TurnNames() const override { return CpclTurnNames::kShortInverse; }
};

class CPCLEncoderZICOX : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;
  void EndLabel() override;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
  CpclTurnNames TurnNames() const override { return CpclTurnNames::kTextInverse; }
};

// Serves the language "CPCL-IZM-ID332".
class CPCLEncoderID322 : public CPCLEncoder {
 public:
  using CPCLEncoder::CPCLEncoder;

 protected:
  bool TextCommand(const TextValues& text, CpclTextCommand& command) const override;
  CpclTurnNames TurnNames() const override { return CpclTurnNames::kTextInverse; }
  bool NativeInverse() const override { return true; }
};

}  // namespace orvane
