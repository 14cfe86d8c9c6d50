// The HF RFID tag console of the DASCOM editors against the kit stand-in: what each button sends,
// the checks before anything is sent, and how the kit's results and replies are shown.

#include <gtest/gtest.h>

#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "engine/rfid/thermal_binding.h"
#include "tests/gui/dascom_fixture.h"
#include "tests/gui/json_judge.h"

namespace gui_test {
namespace {

using namespace kest::gui;

const char* const kConsoleButtons[] = {"feedForward", "feedBackward", "skipLabel", "queryProtocol",
                                       "setProtocol", "getUid",       "read4443A", "write4443A",
                                       "read15693",   "write15693",   "readAfi",   "writeAfi"};

std::string Text(QDialog& dialog, const char* edit) { return Child<QLineEdit>(dialog, edit).text().toStdString(); }

// The request texts the kit received, without the records' function names.
std::vector<std::string> Sent(kest::test::FakeDascom& kit) {
  // A record is the entry's name, a space and the JSON text. Just the first space divides them: a
  // device name such as "USB001 标签机" puts more spaces into the text.
  std::vector<std::string> texts;
  for (const std::string& record : kit.Requests()) texts.push_back(record.substr(record.find(' ') + 1));
  return texts;
}

class HfTagConsole : public DascomTest {
 protected:
  // A service-side editor connected to "USB001" with the tag's UID read.
  std::unique_ptr<TEditDascomDlg> Ready() {
    auto dialog = OpenService();
    Connect(*dialog);
    Click(*dialog, "getUid");
    EXPECT_EQ(Text(*dialog, "uid"), "04A1B2C3");
    // Drops what connecting and reading the UID sent, so a test that counts requests starts at
    // none. Messages are kept, so an unexpected one from the setup fails a later check of the
    // list.
    kit.Call<void (*)()>("FakeDascomReset")();
    kit.debug.clear();
    return dialog;
  }
};

TEST_F(HfTagConsole, EveryButtonNeedsAConnectedPrinterFirst) {
  auto dialog = OpenService();
  Click(*dialog, "enumDevices");  // a device is chosen, not connected
  for (const char* button : kConsoleButtons) {
    SCOPED_TRACE(button);
    messages.shown.clear();
    Click(*dialog, button);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"请先连接设备！"}));
  }
  EXPECT_TRUE(kit.Requests().empty());
  EXPECT_TRUE(kit.Moves().empty());
}

TEST_F(HfTagConsole, EachCommandCarriesItsMembersAsCompactJson) {
  // The device name holds a space and CJK characters, which each request must carry unchanged.
  kit.ScriptEnum(0, "USB001 标签机");
  auto dialog = OpenService();
  Connect(*dialog);
  // Just the UID request passes the position on, as for_cpu_move 30; the requests for blocks and
  // AFI below carry 0.
  TypeChipPosition(*dialog, "30");
  Click(*dialog, "getUid");
  Click(*dialog, "queryProtocol");
  Click(*dialog, "iso15693");
  Click(*dialog, "setProtocol");
  Click(*dialog, "keyB");
  // Mixed case must reach the kit as it is: the key is checked for hex digits but not converted.
  Type(*dialog, "key", "a1B2c3D4e5F6");
  Type(*dialog, "blockAddress4443A", "007");  // sent as typed
  Click(*dialog, "read4443A");
  Type(*dialog, "blockData4443A", "00112233445566778899aabbccddeeff");
  Click(*dialog, "write4443A");
  Type(*dialog, "blockAddress15693", "12");
  Click(*dialog, "read15693");
  Type(*dialog, "blockData15693", "DEADBEEF");
  Click(*dialog, "write15693");
  Click(*dialog, "readAfi");
  Type(*dialog, "afi", "3c");
  Click(*dialog, "writeAfi");
  Click(*dialog, "skipLabel");
  ASSERT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.shown);

  // The members the commands must have, in ascending byte order of their names.
  const std::string hf = R"("command":"_thermal_HF_rfid_operate_","device":"USB001 标签机",)";
  // Upper case sorts before lower case in byte order, so BlockAddr, BlockData, Key and KeyType
  // stand before the command, and afi does because a comes before c. The shared part holds command
  // and device, which are followed by for_cpu_move, func, mode and uid.
  const std::vector<std::string> expected = {
      "{" + hf + R"("for_cpu_move":30,"func":"HF_rfid_GetUID"})",
      "{" + hf + R"("func":"HF_rfid_Protocol_Query"})",
      "{" + hf + R"("func":"HF_rfid_SetProtocol","mode":1})",
      R"({"BlockAddr":"007","Key":"a1B2c3D4e5F6","KeyType":1,)" + hf +
          R"("for_cpu_move":0,"func":"HF_rfid4443A_Read_Blocks","uid":"04A1B2C3"})",
      R"({"BlockAddr":"007","BlockData":"00112233445566778899aabbccddeeff","Key":"a1B2c3D4e5F6","KeyType":1,)" + hf +
          R"("for_cpu_move":0,"func":"HF_rfid4443A_Write_Blocks","uid":"04A1B2C3"})",
      R"({"BlockAddr":"12",)" + hf + R"("for_cpu_move":0,"func":"HF_rfid15693_Read_Blocks","uid":"04A1B2C3"})",
      R"({"BlockAddr":"12","BlockData":"DEADBEEF",)" + hf +
          R"("for_cpu_move":0,"func":"HF_rfid15693_Write_Blocks","uid":"04A1B2C3"})",
      "{" + hf + R"("for_cpu_move":0,"func":"HF_rfid15693_Read_AFI","uid":"04A1B2C3"})",
      R"({"afi":"3c",)" + hf + R"("for_cpu_move":0,"func":"HF_rfid15693_Write_AFI","uid":"04A1B2C3"})",
      R"({"command":"_thermal_customized_api_","data":{"func":"rfid_15693_one_label_forwad_move"},)"
      R"("device":"USB001 标签机"})",
  };
  const std::vector<std::string> sent = Sent(kit);
  ASSERT_EQ(sent.size(), expected.size());
  std::vector<JsonCase> cases;
  for (size_t i = 0; i < sent.size(); ++i) cases.push_back({sent[i], expected[i]});
  // The judge answers with an empty text when each pair agrees. It wants a line end after the sent
  // text: the fourth wrong pair below differs in nothing but the missing one.
  EXPECT_EQ(JudgeJsonTexts(cases), "");
  // The judge tells members out of order, a wrong type and white space apart.
  for (const JsonCase& wrong : {JsonCase{"{\"b\":1,\"a\":2}\n", R"({"a":2,"b":1})"},
                                JsonCase{"{\"a\":\"1\"}\n", R"({"a":1})"}, JsonCase{"{\"a\": 1}\n", R"({"a":1})"},
                                JsonCase{"{\"a\":1}", R"({"a":1})"}})
    EXPECT_NE(JudgeJsonTexts({wrong}), "") << wrong.text;
  // Each text went to its own entry of the kit.
  const std::vector<std::string> records = kit.Requests();
  const char* const funcs[] = {"HF_rfid_GetUID",           "HF_rfid_Protocol_Query",    "HF_rfid_SetProtocol",
                               "HF_rfid4443A_Read_Blocks", "HF_rfid4443A_Write_Blocks", "HF_rfid15693_Read_Blocks",
                               "HF_rfid15693_Write_Blocks", "HF_rfid15693_Read_AFI",    "HF_rfid15693_Write_AFI",
                               "rfid_15693_one_label_forwad_move"};
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].substr(0, records[i].find(' ')), funcs[i]);
  // The tag's memory answered the reads; the protocol query left ISO 14443A chosen before the set.
  EXPECT_EQ(Text(*dialog, "afi"), "3c");
}

TEST_F(HfTagConsole, TheLabelMovesByTheChipPosition) {
  auto dialog = OpenService();
  Connect(*dialog);
  kit.SetMoveResult(0);
  Click(*dialog, "feedForward");
  Click(*dialog, "feedBackward");
  // A record is the direction and the distance: 1 is forward, 2 is back, and 25 is the position
  // the editor starts with.
  EXPECT_EQ(kit.Moves(), (std::vector<std::string>{"1 25", "2 25"}));
  EXPECT_TRUE(messages.shown.empty());
  // The kit's result is shown as its number. The move was still sent, which is why three moves are
  // counted below.
  kit.SetMoveResult(6);
  Click(*dialog, "feedForward");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"操作失败：6"}));

  // Position 0 moves nothing, but reads the UID without moving.
  messages.shown.clear();
  TypeChipPosition(*dialog, "0");
  Click(*dialog, "feedForward");
  Click(*dialog, "feedBackward");
  EXPECT_EQ(messages.shown, (std::vector<std::string>(2, "cpu位置必须在1-255之间")));
  // Still the three moves from before: position 0 was refused twice without reaching the kit.
  EXPECT_EQ(kit.Moves().size(), 3u);
  Click(*dialog, "getUid");
  ASSERT_EQ(kit.Requests().size(), 1u);
  EXPECT_NE(kit.Requests()[0].find(R"("for_cpu_move":0,)"), std::string::npos);
  // An empty position is refused for the UID too, but with the range from 0, since 0 is allowed
  // there. The request count stays at one.
  TypeChipPosition(*dialog, "");
  Click(*dialog, "getUid");
  EXPECT_EQ(messages.shown.back(), "cpu位置必须在0-255之间");
  EXPECT_EQ(kit.Requests().size(), 1u);
}

TEST_F(HfTagConsole, InputsAreCheckedInTurnBeforeAnythingIsSent) {
  // Some rows spoil two inputs at once to fix the order of the checks: without UID and key the UID
  // is asked for first, and without key type and key the key type is. Others stand at the border
  // of a rule, such as 11 digits of 12 for the length and 12 characters with one x for the hex
  // check.
  struct Case {
    const char* button;
    std::function<void(QDialog&)> spoil;
    const char* shown;
  } cases[] = {
      {"read4443A", [](QDialog& d) { Child<QLineEdit>(d, "uid").clear(); Type(d, "key", ""); }, "请先获取UID！"},
      {"writeAfi", [](QDialog& d) { Child<QLineEdit>(d, "uid").clear(); }, "请先获取UID！"},
      {"read4443A", [](QDialog& d) { UncheckBoth(d, "keyA", "keyB"); Type(d, "key", ""); }, "请选择密钥类型！"},
      {"write4443A", [](QDialog& d) { Type(d, "key", ""); }, "请输入密钥！"},
      {"read4443A", [](QDialog& d) { Type(d, "key", "FFFFFFFFFFF"); }, "密钥必须为12位！"},
      {"read4443A", [](QDialog& d) { Type(d, "key", "FFFFFFFFFFFx"); }, "密钥必须为HEX字符！"},
      {"read4443A", [](QDialog& d) { Type(d, "blockAddress4443A", ""); }, "请输入块地址！"},
      // Pasted text passes the edit's digit filter.
      {"read4443A", [](QDialog& d) { Child<QLineEdit>(d, "blockAddress4443A").setText("1a"); }, "块地址必须为数字！"},
      {"read15693", [](QDialog& d) { Child<QLineEdit>(d, "blockAddress15693").setText(" 4"); }, "块地址必须为数字！"},
      {"write15693", [](QDialog& d) { Type(d, "blockAddress15693", ""); }, "请输入块地址！"},
      {"write4443A", [](QDialog& d) { Type(d, "blockData4443A", ""); }, "请输入块数据！"},
      {"write4443A", [](QDialog& d) { Type(d, "blockData4443A", QString(31, 'A')); }, "块数据必须为32位！"},
      {"write4443A", [](QDialog& d) { Type(d, "blockData4443A", QString(31, 'A') + 'g'); }, "块数据必须为HEX字符！"},
      {"write15693", [](QDialog& d) { Type(d, "blockData15693", ""); }, "请输入块数据！"},
      {"write15693", [](QDialog& d) { Type(d, "blockData15693", QString(32, 'A')); }, "块数据必须为8位！"},
      {"write15693", [](QDialog& d) { Type(d, "blockData15693", "0123456-"); }, "块数据必须为HEX字符！"},
      {"writeAfi", [](QDialog& d) { Type(d, "afi", ""); }, "请输入AFI数据！"},
      {"writeAfi", [](QDialog& d) { Type(d, "afi", "3"); }, "AFI数据必须为2位！"},
      {"writeAfi", [](QDialog& d) { Type(d, "afi", "3G"); }, "AFI数据必须为HEX字符！"},
      {"setProtocol", [](QDialog& d) { UncheckBoth(d, "iso14443A", "iso15693"); }, "请选择协议类型！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.shown);
    messages.shown.clear();
    // A fresh editor for each row, so the inputs spoiled by the row before are valid again.
    auto dialog = Ready();
    c.spoil(*dialog);
    Click(*dialog, c.button);
    // Exactly one message: checking ends at the first input that fails.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{c.shown}));
    EXPECT_TRUE(kit.Requests().empty());
  }
}

TEST_F(HfTagConsole, RepliesAreReadMemberByMember) {
  // The number in a format message tells where reading stopped. For most buttons 001 means no JSON
  // object or no rw_status, 002 a status that is no 32-bit integer, 003 a missing value and 004 a
  // value that is no string. The protocol query counts its own way: 001 for a missing Protocol and
  // 002 for one that is no number. 4294967296 is 2 to the power of 32; cut to 32 bits it would be
  // 0 and pass for success.
  struct Case {
    const char* button;
    const char* func;
    const char* reply;
    const char* shown;   // null: nothing
    const char* edit;  // the edit the reply fills, and what it holds afterwards
    const char* holds;
    // The default shows whether a reply touched the edit: getUid empties it when the reply is bad,
    // while a failed read of a block or the AFI leaves "before" in place. Rows for writes give a
    // valid input instead, as it is checked before sending.
    const char* input = "before";  // what that edit held before
  } cases[] = {
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":0,"label_uid":"E0040150A1"})", nullptr, "uid", "E0040150A1"},
      {"getUid", "HF_rfid_GetUID", "not json", "响应格式不正确001：\r\nnot json", "uid", ""},
      {"getUid", "HF_rfid_GetUID", "[0]", "响应格式不正确001：\r\n[0]", "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"label_uid":"E0"})", "响应格式不正确001：\r\n{\"label_uid\":\"E0\"}", "uid",
       ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":"0","label_uid":"E0"})",
       "响应格式不正确002：\r\n{\"rw_status\":\"0\",\"label_uid\":\"E0\"}", "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":"零"})", "响应格式不正确002：\r\n{\"rw_status\":\"零\"}", "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":0.0})", "响应格式不正确002：\r\n{\"rw_status\":0.0}", "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":4294967296})", "响应格式不正确002：\r\n{\"rw_status\":4294967296}",
       "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":-5,"label_uid":"E0"})", "操作失败：-5", "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":0})", "响应格式不正确003：\r\n{\"rw_status\":0}", "uid", ""},
      {"getUid", "HF_rfid_GetUID", R"({"rw_status":0,"label_uid":7})",
       "响应格式不正确004：\r\n{\"rw_status\":0,\"label_uid\":7}", "uid", ""},
      // The protocol query needs its number even when the reply reports an error.
      {"queryProtocol", "HF_rfid_Protocol_Query", R"({"rw_status":3})", "响应格式不正确001：\r\n{\"rw_status\":3}",
       "uid", "04A1B2C3", "04A1B2C3"},
      {"queryProtocol", "HF_rfid_Protocol_Query", R"({"rw_status":0,"Protocol":"1"})",
       "响应格式不正确002：\r\n{\"rw_status\":0,\"Protocol\":\"1\"}", "uid", "04A1B2C3", "04A1B2C3"},
      {"queryProtocol", "HF_rfid_Protocol_Query", R"({"rw_status":0,"Protocol":2})", "未知协议：2", "uid", "04A1B2C3",
       "04A1B2C3"},
      {"setProtocol", "HF_rfid_SetProtocol", R"({"rw_status":12})", "操作失败：12", "uid", "04A1B2C3", "04A1B2C3"},
      {"read4443A", "HF_rfid4443A_Read_Blocks", R"({"rw_status":0,"BlockData":"00FF"})", nullptr, "blockData4443A",
       "00FF"},
      {"read4443A", "HF_rfid4443A_Read_Blocks", R"({"rw_status":0,"BlockData":""})", nullptr, "blockData4443A", ""},
      {"read15693", "HF_rfid15693_Read_Blocks", R"({"rw_status":0,"BlockData":["x"]})",
       "响应格式不正确004：\r\n{\"rw_status\":0,\"BlockData\":[\"x\"]}", "blockData15693", "before"},
      {"read15693", "HF_rfid15693_Read_Blocks", R"({"rw_status":0,"BlockData":"0A0B0C0D"})", nullptr,
       "blockData15693", "0A0B0C0D"},
      {"readAfi", "HF_rfid15693_Read_AFI", R"({"rw_status":0,"AFI":"3C"})", nullptr, "afi", "3C"},
      {"readAfi", "HF_rfid15693_Read_AFI", R"({"rw_status":0,"afi":"3C"})",
       "响应格式不正确003：\r\n{\"rw_status\":0,\"afi\":\"3C\"}", "afi", "before"},
      // A write shows nothing when it went well.
      {"writeAfi", "HF_rfid15693_Write_AFI", R"({"rw_status":0,"more":[1]})", nullptr, "afi", "3C", "3C"},
      {"write15693", "HF_rfid15693_Write_Blocks", R"({"rw_status":1})", "操作失败：1", "blockData15693", "0A0B0C0D",
       "0A0B0C0D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.reply);
    messages.shown.clear();
    auto dialog = Ready();
    // Set after Ready(), which fills the UID itself. setText() is not held back by a validator, so
    // the text arrives whatever the edit lets a user type.
    Child<QLineEdit>(*dialog, c.edit).setText(QString::fromUtf8(c.input));
    kit.Script(c.func, 0, c.reply);
    Click(*dialog, c.button);
    EXPECT_EQ(messages.shown, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_EQ(Text(*dialog, c.edit), c.holds);
    EXPECT_EQ(kit.Requests().size(), 1u);
  }
}

TEST_F(HfTagConsole, AQueriedProtocolIsWhatOkStores) {
  // Cpu, KeyType and Note are missing here; OK adds them after the stored keys, with the values
  // the editor starts with: 25, 0 and an empty note. Mode goes from 0 to the queried 1.
  Store("[DASCOM1]\nType=DASCOM\nDevice=USB001\nMode=0\nKey=FFFFFFFFFFFF\n");
  auto dialog = OpenService(u"DASCOM1");
  Connect(*dialog);
  kit.Script("HF_rfid_Protocol_Query", 0, R"({"rw_status":0,"Protocol":1})");
  Click(*dialog, "queryProtocol");
  EXPECT_TRUE(Child<QRadioButton>(*dialog, "iso15693").isChecked());
  EXPECT_FALSE(Child<QRadioButton>(*dialog, "iso14443A").isChecked());
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted) << testing::PrintToString(messages.shown);
  EXPECT_EQ(Keys("DASCOM1"), (KeyList{{"Type", "DASCOM"},
                                      {"Device", "USB001"},
                                      {"Mode", "1"},
                                      {"Key", "FFFFFFFFFFFF"},
                                      {"Cpu", "25"},
                                      {"KeyType", "0"},
                                      {"Note", ""}}));
  // And back.
  auto again = OpenService(u"DASCOM1");
  // The second editor opens on the stored Mode 1, so the query has to move the choice back.
  Connect(*again);
  Click(*again, "queryProtocol");  // the stand-in's reader is still at ISO 14443A
  EXPECT_TRUE(Child<QRadioButton>(*again, "iso14443A").isChecked());
}

TEST_F(HfTagConsole, AnEmptyUidLeavesNothingToReadFrom) {
  auto dialog = Ready();
  // A status of 0 with an empty UID is a good reply, so no message comes, but it replaces the UID
  // that Ready() had read.
  kit.Script("HF_rfid_GetUID", 0, R"({"rw_status":0,"label_uid":""})");
  Click(*dialog, "getUid");
  EXPECT_EQ(Text(*dialog, "uid"), "");
  Click(*dialog, "read15693");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请先获取UID！"}));
  EXPECT_EQ(kit.Requests().size(), 1u);
}

TEST_F(HfTagConsole, AFailedKitCallIsShownBeforeWhateverItsReplySays) {
  struct Case {
    const char* button;
    const char* func;
    // What the kit's function returns, apart from the rw_status inside its reply. When both report
    // an error both are shown, the return value first; an empty reply after a failed call adds no
    // message about its format; and skipLabel goes by the return value alone.
    int result;
    const char* reply;
    std::vector<std::string> shown;
  } cases[] = {
      {"getUid", "HF_rfid_GetUID", 9, "", {"操作失败：9"}},
      {"getUid", "HF_rfid_GetUID", 9, R"({"rw_status":2})", {"操作失败：9", "操作失败：2"}},
      {"readAfi", "HF_rfid15693_Read_AFI", -3, R"({"rw_status":0,"AFI":"01"})", {"操作失败：-3"}},
      {"skipLabel", "rfid_15693_one_label_forwad_move", 4, "not read", {"操作失败：4"}},
      {"skipLabel", "rfid_15693_one_label_forwad_move", 0, "not read", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.reply);
    messages.shown.clear();
    auto dialog = Ready();
    kit.Script(c.func, c.result, c.reply);
    Click(*dialog, c.button);
    EXPECT_EQ(messages.shown, c.shown);
  }
}

TEST_F(HfTagConsole, AReplyAsLongAsTheBufferOrLongerIsRefused) {
  // Blanks after a JSON value are allowed, so the reply can be padded to a given length and still
  // be read.
  const std::string good = R"({"rw_status":0,"label_uid":"E0"})";
  struct Case {
    std::string reply;
    // The length the kit reports, which need not be that of the reply. From 10240 on the call
    // counts as failed with the length as its number; a negative one leaves neither a message nor
    // a UID.
    int length;
    const char* shown;
    const char* uid;
  } cases[] = {
      {good + std::string(10239 - good.size(), ' '), 10239, nullptr, "E0"},  // the last byte that fits
      {good + std::string(10240 - good.size(), ' '), 10240, "操作失败：10240", ""},
      {good, 1 << 20, "操作失败：1048576", ""},
      {good, -4, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    messages.shown.clear();
    auto dialog = Ready();
    kit.Script("HF_rfid_GetUID", 0, c.reply, c.length);
    Click(*dialog, "getUid");
    EXPECT_EQ(messages.shown, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_EQ(Text(*dialog, "uid"), c.uid);
  }
}

TEST_F(HfTagConsole, EntriesThatAreNotBoundAnswerForTheKit) {
  auto dialog = Ready();
  orvane::ThermalBinding::Instance().Unload();  // the kit went away under the open editor
  // -99999 is the result that stands in for a kit function that is not there, and it is shown like
  // any other failed result.
  for (const char* button : {"getUid", "feedForward", "queryProtocol", "closeDevice"}) {
    SCOPED_TRACE(button);
    messages.shown.clear();
    Click(*dialog, button);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"操作失败：-99999"}));
  }
  Click(*dialog, "enumDevices");
  // Listing devices has a message of its own without a number. back() is used because the last
  // message of the loop is still in the list.
  EXPECT_EQ(messages.shown.back(), "枚举设备失败");
  EXPECT_TRUE(kit.Requests().empty());
}

TEST_F(HfTagConsole, TheKeyNeverReachesTheDebugOutput) {
  auto dialog = Ready();
  Type(*dialog, "key", "A1B2C3D4E5F6");
  Click(*dialog, "read4443A");
  Type(*dialog, "blockAddress4443A", "7");  // a sector trailer: its data holds keys
  // The 32 digits start with the typed key, FF078069 follows, and the last 12 digits appear
  // nowhere else. So the search for B1B2B3B4B5B6 below tests the block data on its own, while
  // A1B2C3D4E5F6 could come from either member.
  Type(*dialog, "blockData4443A", "A1F1A687625981DFED14F1B4D64A6BB4");
  Click(*dialog, "write4443A");
  ASSERT_EQ(kit.Requests().size(), 2u);
  EXPECT_NE(kit.Requests()[1].find("A1F1A687625981DFED14F1B4D64A6BB4"), std::string::npos);  // the kit has it all
  EXPECT_EQ(kit.debug.find("A1B2C3D4E5F6"), std::string::npos) << kit.debug;
  EXPECT_EQ(kit.debug.find("B1B2B3B4B5B6"), std::string::npos) << kit.debug;
  // Expecting the masked key shows that the requests did reach the debug output; with an empty
  // output the two searches above would pass and prove nothing.
  EXPECT_NE(kit.debug.find(R"("Key":"******")"), std::string::npos) << kit.debug;
  EXPECT_NE(kit.debug.find(R"({"BlockData":"","rw_status":0})"), std::string::npos) << kit.debug;  // the reply
}

}  // namespace
}  // namespace gui_test
