/*
 * Runs the tag console's buttons: a handler checks its input, builds a command, sends it through
 * the kit and puts the answer back into the controls. The checks return true once they have shown
 * a message, so handlers chain them with || and leave at the first problem. Run joins Send with
 * the reading of the reply; skipping a label uses Send alone, and MoveLabel calls the kit without
 * JSON. Block and AFI operations take the UID from its field, so that field has to be filled
 * first.
 */
#include "gui/rfid/hf_tag_console.h"

#include <json/value.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <vector>

#include "common/text/text_convert.h"
#include "engine/rfid/thermal_debug_text.h"
#include "gui/rfid/console_checks.h"
#include "gui/rfid/hf_reply.h"
#include "gui/rfid/kit_reply.h"

namespace kest::gui {
namespace {

using Entry = orvane::ThermalBinding::JsonEntry;

std::string Utf8(const QString& text) {
  const std::u16string wide = text.toStdU16String();
  std::string utf8;
  WideToUtf8N(wide.data(), static_cast<int>(wide.size()), utf8);
  return utf8;
}

orvane::ThermalBinding& Kit() { return orvane::ThermalBinding::Instance(); }

}  // namespace

// An empty text means the check passed. True means a message was shown and the handler must stop.
bool HfTagConsole::Refuse(const QString& text) {
  if (text.isEmpty()) return false;
  messages_.ShowMessage(owner_, text);
  return true;
}

bool HfTagConsole::NotConnected() {
  return Refuse(connected_.isEmpty() ? QStringLiteral("请先连接设备！") : QString());
}

bool HfTagConsole::NoUid() { return Refuse(c_.uid->text().isEmpty() ? QStringLiteral("请先获取UID！") : QString()); }

// Returns the reply text, or nothing when there is none to read. A nonzero result is reported
// without leaving the function, so the reply is still examined afterwards.
std::optional<std::string> HfTagConsole::Send(Entry entry, const Json::Value& command) {
  const std::string text = CommandText(command);
  // The masked form goes to the debug output because the command can carry the sector key.
  Kit().Debug(orvane::MaskedHfRequest(command) + "\r\n");
  std::vector<char> reply(kKitReplyBufferSize, 0);
  int32_t length = 0;
  const int32_t result = Kit().CallJson(entry, text.c_str(), reply.data(), kKitReplyBufferSize, &length);
  if (result != 0) Refuse(OperationFailedText(result));
  // No reply is read for the customised command, so its caller learns of a failure only through
  // the message above.
  if (entry == Entry::kCustomizedCmd) return std::nullopt;
  KitReply read = ReadKitReply(reply, length);
  if (read.kind == KitReply::Kind::kTooLong) Refuse(OperationFailedText(length));
  // Kinds other than text end here, and only the too-long one has shown a message of its own.
  if (read.kind != KitReply::Kind::kText) return std::nullopt;
  Kit().Debug(orvane::MaskedHfReply(read.text) + "\r\n");
  // A member of a local object is not moved implicitly on return; without std::move the text would
  // be copied.
  return std::move(read.text);
}

// Nothing is returned when there was no reply or a message was shown for it. A good reply without
// a result member gives an empty text, which is not the same as nothing.
std::optional<QString> HfTagConsole::Run(HfOperation operation, const Json::Value& command) {
  const HfOperationInfo& info = InfoOf(operation);
  const std::optional<std::string> reply = Send(info.entry, command);
  if (!reply) return std::nullopt;
  HfReplyReading reading = ReadHfReply(*reply, operation == HfOperation::kQueryProtocol, info.resultMember);
  if (Refuse(reading.message)) return std::nullopt;
  // ReadHfReply has already refused numbers other than 0 and 1, so the else branch can only mean
  // 1.
  if (operation == HfOperation::kQueryProtocol) (reading.protocol == 0 ? c_.iso14443A : c_.iso15693)->setChecked(true);
  return std::move(reading.text);
}

void HfTagConsole::MoveLabel(int32_t direction) {
  if (NotConnected() || Refuse(CheckChipPosition(*c_.chipPosition))) return;
  // The dereference relies on CheckChipPosition having just found a number from 1 to 255 in the
  // same spin box.
  const int32_t result = Kit().LabelMove(direction, *SpinPosition(*c_.chipPosition));
  if (result != 0) Refuse(OperationFailedText(result));
}

void HfTagConsole::OnBnClickedSkipLabel() {
  if (NotConnected()) return;
  Send(Entry::kCustomizedCmd, SkipLabelCommand(Utf8(connected_)));
}

void HfTagConsole::OnBnClickedQueryProtocol() {
  if (NotConnected()) return;
  Run(HfOperation::kQueryProtocol, HfCommand(HfOperation::kQueryProtocol, Utf8(connected_)));
}

void HfTagConsole::OnBnClickedSetProtocol() {
  if (NotConnected()) return;
  // -1 stands for no choice and is refused before a command is built.
  const int mode = c_.iso14443A->isChecked() ? 0 : c_.iso15693->isChecked() ? 1 : -1;
  if (Refuse(mode < 0 ? QStringLiteral("请选择协议类型！") : QString())) return;
  Json::Value command = HfCommand(HfOperation::kSetProtocol, Utf8(connected_));
  command["mode"] = mode;
  Run(HfOperation::kSetProtocol, command);
}

void HfTagConsole::OnBnClickedGetUid() {
  if (NotConnected()) return;
  const std::optional<int> position = SpinPosition(*c_.chipPosition);
  // This range starts at 0, unlike the label moves, so CheckChipPosition cannot be used here.
  if (Refuse(!position || *position < 0 || *position > 255 ? QStringLiteral("cpu位置必须在0-255之间") : QString()))
    return;
  // Cleared before the request so that a failed query does not leave the previous UID behind;
  // NoUid then blocks the block and AFI operations.
  c_.uid->clear();
  Json::Value command = HfCommand(HfOperation::kGetUid, Utf8(connected_));
  command["for_cpu_move"] = *position;
  if (const std::optional<QString> uid = Run(HfOperation::kGetUid, command)) c_.uid->setText(*uid);
}

// Serves reading and writing, which differ only in the data field: input for a write, output for a
// read.
void HfTagConsole::Blocks4443A(HfOperation operation) {
  if (NotConnected() || NoUid()) return;
  const int keyType = c_.keyA->isChecked() ? 0 : c_.keyB->isChecked() ? 1 : -1;
  const bool write = operation == HfOperation::kWrite4443A;
  // || stops at the first failure, so the operator sees one message at a time, in the order key
  // type, key, block address.
  if (Refuse(keyType < 0 ? QStringLiteral("请选择密钥类型！") : QString()) || Refuse(CheckSectorKey(c_.key->text())) ||
      Refuse(CheckBlockAddress(c_.blockAddress4443A->text())))
    return;
  // A write needs exactly 32 hexadecimal characters, which is 16 bytes. A read skips this test
  // because the field is about to be overwritten.
  if (write && Refuse(CheckHexText(c_.blockData4443A->text(), 32, "请输入块数据！", "块数据必须为32位！",
                                   "块数据必须为HEX字符！")))
    return;
  Json::Value command = HfCommand(operation, Utf8(connected_));
  command["uid"] = Utf8(c_.uid->text());
  command["KeyType"] = keyType;
  command["BlockAddr"] = Utf8(c_.blockAddress4443A->text());
  command["Key"] = Utf8(c_.key->text());
  command["for_cpu_move"] = 0;
  if (write) command["BlockData"] = Utf8(c_.blockData4443A->text());
  const std::optional<QString> data = Run(operation, command);
  // A successful write also returns a value, an empty text, so without the test of write the field
  // would be wiped.
  if (!write && data) c_.blockData4443A->setText(*data);
}

// Follows the same course as Blocks4443A but sends no key, and a write takes 8 hexadecimal
// characters, which is 4 bytes.
void HfTagConsole::Blocks15693(HfOperation operation) {
  if (NotConnected() || NoUid() || Refuse(CheckBlockAddress(c_.blockAddress15693->text()))) return;
  const bool write = operation == HfOperation::kWrite15693;
  if (write && Refuse(CheckHexText(c_.blockData15693->text(), 8, "请输入块数据！", "块数据必须为8位！",
                                   "块数据必须为HEX字符！")))
    return;
  Json::Value command = HfCommand(operation, Utf8(connected_));
  command["uid"] = Utf8(c_.uid->text());
  command["BlockAddr"] = Utf8(c_.blockAddress15693->text());
  command["for_cpu_move"] = 0;
  if (write) command["BlockData"] = Utf8(c_.blockData15693->text());
  const std::optional<QString> data = Run(operation, command);
  if (!write && data) c_.blockData15693->setText(*data);
}

void HfTagConsole::Afi(HfOperation operation) {
  if (NotConnected() || NoUid()) return;
  const bool write = operation == HfOperation::kWriteAfi;
  // Two hexadecimal characters make one byte, so "7" is refused and "07" passes.
  if (write && Refuse(CheckHexText(c_.afi->text(), 2, "请输入AFI数据！", "AFI数据必须为2位！", "AFI数据必须为HEX字符！")))
    return;
  Json::Value command = HfCommand(operation, Utf8(connected_));
  command["uid"] = Utf8(c_.uid->text());
  command["for_cpu_move"] = 0;
  // The member is lower-case "afi" in the write command, while the read reply carries it as "AFI".
  if (write) command["afi"] = Utf8(c_.afi->text());
  const std::optional<QString> afi = Run(operation, command);
  if (!write && afi) c_.afi->setText(*afi);
}

}  // namespace kest::gui
