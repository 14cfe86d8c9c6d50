#pragma once
// The HF RFID tag console of the DASCOM port editors: with a connected printer it moves the label,
// reads and sets the reader's protocol, reads the tag's UID, reads and writes the blocks of ISO
// 14443A and ISO 15693 tags and the AFI of ISO 15693 tags. It keeps nothing of its own: each
// operation reads the editor's controls and writes its result back into them.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/rfid/thermal_binding.h"
#include "gui/dialog/message_boxes.h"
#include "gui/rfid/hf_commands.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace Json {
class Value;
}  // namespace Json

namespace kest::gui {

// The editor's controls the console reads and writes.
struct HfConsoleControls {
  QSpinBox* chipPosition;
  QRadioButton* iso14443A;
  QRadioButton* iso15693;
  QRadioButton* keyA;
  QRadioButton* keyB;
  QLineEdit* key;
  QLineEdit* uid;
  QLineEdit* blockAddress4443A;
  QLineEdit* blockData4443A;
  QLineEdit* blockAddress15693;
  QLineEdit* blockData15693;
  QLineEdit* afi;
};

class HfTagConsole {
 public:
  // connectedDevice is the editor's: empty while no printer is connected. Messages are owned by
  // owner.
  HfTagConsole(const HfConsoleControls& controls, const QString& connectedDevice, MessageBoxes& messages,
               QWidget* owner)
      : c_(controls), connected_(connectedDevice), messages_(messages), owner_(owner) {}

  void OnBnClickedFeedForward() { MoveLabel(1); }
  void OnBnClickedFeedBackward() { MoveLabel(2); }
  void OnBnClickedSkipLabel();
  void OnBnClickedQueryProtocol();
  void OnBnClickedSetProtocol();
  void OnBnClickedGetUid();
  void OnBnClickedReadBlock14443A() { Blocks4443A(HfOperation::kRead4443A); }
  void OnBnClickedWriteBlock14443A() { Blocks4443A(HfOperation::kWrite4443A); }
  void OnBnClickedReadBlock15693() { Blocks15693(HfOperation::kRead15693); }
  void OnBnClickedWriteBlock15693() { Blocks15693(HfOperation::kWrite15693); }
  void OnBnClickedReadAfi() { Afi(HfOperation::kReadAfi); }
  void OnBnClickedWriteAfi() { Afi(HfOperation::kWriteAfi); }

 private:
  void MoveLabel(int32_t direction);
  void Blocks4443A(HfOperation operation);
  void Blocks15693(HfOperation operation);
  void Afi(HfOperation operation);

  // Shows text unless it is empty; true when it showed it.
  bool Refuse(const QString& text);
  bool NotConnected();
  bool NoUid();
  // Sends the command to the entry under the kit's lock; the reply's text when the kit gave one
  // to read.
  std::optional<std::string> Send(orvane::ThermalBinding::JsonEntry entry, const Json::Value& command);
  // Sends the operation's command and reads its reply; the result member's text when all is good.
  std::optional<QString> Run(HfOperation operation, const Json::Value& command);

  HfConsoleControls c_;
  const QString& connected_;
  MessageBoxes& messages_;
  QWidget* owner_;
};

}  // namespace kest::gui
