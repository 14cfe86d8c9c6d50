// A record's label on a DASCOM printer after its tag was written, against the kit stand-in.

#include <gtest/gtest.h>

#include <json/value.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "engine/context/lfx_context.h"
#include "tests/support/kits/fake_dascom_control.h"
#include "tests/engine/print_test_helpers.h"

namespace {

using kest::test::FakeDascom;
using kest::test::LfxTemplate;

// The 480 by 320 cell becomes a picture of 48 by 32 pixels in the print job. An empty rfidJson
// makes a template without a tag, which takes the print-only path.
void Load(orvane::LFXContext& context, const std::string& rfidJson) {
  LfxTemplate t;
  t.Cell(480, 320).Add(kest::test::FilledBox(4, 4, 20, 10));
  if (!rfidJson.empty()) t.Rfid(rfidJson);
  kest::test::LoadTemplate(context, t);
}

// A text tag (kind 1) whose text comes from the record member "tag".
std::string TextTag(int readonly = 0) {
  return R"({"mimeType":1,"hex":0,"text":"fixed","dataSource":"tag","readonly":)" + std::to_string(readonly) + "}";
}

// Mode 0 writes the tag with the 4443A functions and mode 1 with the 15693 ones. The 2 ahead of it
// reaches the kit as for_cpu_move.
int32_t Print(orvane::LFXContext& context, const std::string& data, int32_t mode) {
  return context.PrintDascom(0, data.data(), static_cast<int32_t>(data.size()), u"USB001", u"A1B2C3D4E5F6", 2, mode,
                             0);
}

// The image path of the kit's print job.
std::string ImageOf(const std::string& job) {
  // The image is the third step of the job, after the origin and the label size, hence index 2.
  Json::Value parsed;
  orvane::ParseJsonBytes(job.data(), job.size(), parsed);
  return parsed["print"][2]["src_data"].asString();
}

// The code is turned into text with its sign, so -1004 ends the message as "-1004". Its characters
// are ASCII and can be widened one by one.
std::u16string Failure(int32_t code) {
  const std::string digits = std::to_string(code);
  return u"调用得实RFID打印失败：" + std::u16string(digits.begin(), digits.end());
}

TEST(DascomRoute, NotLoadedRendersAndCallsNothing) {
  FakeDascom kit;
  orvane::LFXContext context;
  Load(context, TextTag());
  EXPECT_EQ(Print(context, R"({"tag":"x"})", 0), -100);
  EXPECT_EQ(context.message, u"得实RFID打印插件未装载！");
  EXPECT_TRUE(kit.Requests().empty());
}

TEST(DascomRoute, ALabelWithoutTagPrintsItsImageOnly) {
  FakeDascom kit;
  kit.LoadAndOpen();
  orvane::LFXContext context;
  Load(context, "");
  EXPECT_EQ(Print(context, "{}", 0), 0);
  EXPECT_EQ(context.message, u"打印成功！");
  EXPECT_TRUE(kit.Requests().empty());
  const std::vector<std::string> prints = kit.Prints();
  ASSERT_EQ(prints.size(), 1u);
  // The picture existed while the kit printed it. The checks below show that the file and its
  // folder are removed once the call returns.
  EXPECT_TRUE(kit.PrintImageSeen(0));
  const std::string image = ImageOf(prints[0]);
  EXPECT_FALSE(std::filesystem::exists(image));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(image).parent_path()));  // nor its folder
  const std::string name = std::filesystem::path(image).filename().string();
  // A GUID of 36 characters plus ".png" makes 40.
  ASSERT_EQ(name.size(), 40u);
  EXPECT_EQ(name.substr(36), ".png");
  EXPECT_EQ(name.find_first_of("abcdef"), std::string::npos);  // every group upper case
  EXPECT_NE(prints[0].find(R"("l":32,"w":48)"), std::string::npos) << prints[0];
}

TEST(DascomRoute, MifareBlocksAreWrittenVerifiedThenTheTrailersLastFirst) {
  FakeDascom kit;
  kit.LoadAndOpen();
  orvane::LFXContext context;
  Load(context, TextTag());
  // A 45-character text: a TLV of 60 bytes, four data blocks.
  EXPECT_EQ(Print(context, R"({"tag":")" + std::string(45, 't') + R"("})", 0), 0);
  // Blocks 3, 7 and 11 are the sector trailers, so the data skips them: after 1 and 2, the four
  // data blocks go to 4, 5, 6 and 8. Trailers hold the keys and access bits and are written after
  // the data, with sector 0 last. The six other blocks are read back and the trailers are not,
  // which accounts for the number of pauses below.
  EXPECT_EQ(kit.Writes(), (std::vector<int>{1, 2, 4, 5, 6, 8, 11, 7, 3}));
  std::vector<std::string> funcs;
  // A recorded request is the function name, a space and the JSON, so the text before the first
  // space is the name.
  for (const std::string& request : kit.Requests()) funcs.push_back(request.substr(0, request.find(' ')));
  ASSERT_GE(funcs.size(), 3u);
  EXPECT_EQ(funcs[0], "HF_rfid_GetUID");
  EXPECT_EQ(funcs[1], "HF_rfid4443A_Write_Blocks");
  EXPECT_EQ(funcs[2], "HF_rfid4443A_Read_Blocks");  // each data block read back
  EXPECT_NE(kit.Requests()[0].find(R"("for_cpu_move":2)"), std::string::npos);
  // 100 ms before the first block, 100 ms per read-back, 1000 ms after the tag.
  EXPECT_EQ(kit.pauses, (std::vector<int32_t>{100, 100, 100, 100, 100, 100, 100, 1000}));
  EXPECT_EQ(kit.Prints().size(), 1u);
  EXPECT_NE(kit.debug.find("=============== WriteBlock11=============\r\n"), std::string::npos);
  // Neither the key nor the trailers' keys reach the debug output.
  EXPECT_EQ(kit.debug.find("A1B2C3D4E5F6"), std::string::npos);
  EXPECT_EQ(kit.debug.find("FFFFFFFFFFFF"), std::string::npos);
  EXPECT_NE(kit.Requests().back().find("A1B2C3D4E5F6"), std::string::npos);  // the kit gets it
}

TEST(DascomRoute, Iso15693BlocksOfFourBytes) {
  FakeDascom kit;
  kit.LoadAndOpen();
  orvane::LFXContext context;
  Load(context, R"({"mimeType":0,"hex":0,"text":"tel:12"})");  // 20 bytes of Type 5 data
  EXPECT_EQ(Print(context, "{}", 1), 0);
  // 20 bytes in blocks of 4 make five writes, counted from block 0. The last data byte, FE, is
  // filled up with zeros to a whole block.
  EXPECT_EQ(kit.Writes(), (std::vector<int>{0, 1, 2, 3, 4}));
  std::vector<std::string> written;
  for (const std::string& request : kit.Requests())
    if (request.starts_with("HF_rfid15693_Write_Blocks")) written.push_back(request);
  ASSERT_EQ(written.size(), 5u);
  EXPECT_NE(written[0].find(R"("BlockAddr":"0","BlockData":"E1400301")"), std::string::npos) << written[0];
  EXPECT_NE(written[4].find(R"("BlockData":"FE000000")"), std::string::npos) << written[4];
}

// The size is checked before the kit is asked for anything. No uid is read, no block is touched
// and no label comes out.
TEST(DascomRoute, AnIso15693MessageTooLargeForItsContainerIsRefused) {
  FakeDascom kit;
  kit.LoadAndOpen();
  orvane::LFXContext context;
  Load(context, TextTag());
  EXPECT_EQ(Print(context, R"({"tag":")" + std::string(2015, 't') + R"("})", 1), -1004);
  EXPECT_EQ(context.message, Failure(-1004));
  EXPECT_TRUE(kit.Requests().empty());
  EXPECT_TRUE(kit.Prints().empty());
}

TEST(DascomRoute, EachTagIsWrittenOncePerOpen) {
  FakeDascom kit;
  kit.LoadAndOpen();
  orvane::LFXContext context;
  Load(context, TextTag());
  ASSERT_EQ(Print(context, R"({"tag":"one"})", 0), 0);
  EXPECT_EQ(Print(context, R"({"tag":"two"})", 0), -1005);
  EXPECT_EQ(context.message, Failure(-1005));
  EXPECT_EQ(kit.Prints().size(), 1u);  // the second label is not printed
  EXPECT_NE(kit.debug.find("=========== UID Rewrite: 04A1B2C3 ============\r\n"), std::string::npos);
  ASSERT_EQ(orvane::ThermalBinding::Instance().OpenPrinter("USB001", 0), 0);
  EXPECT_EQ(Print(context, R"({"tag":"two"})", 0), 0);
}

TEST(DascomRoute, FailuresPrintNothingAndRecordNoTag) {
  FakeDascom kit;
  kit.LoadAndOpen();
  orvane::LFXContext context;
  // The content is rejected before any request, so the failure costs no tag.
  Load(context, R"({"mimeType":2,"hex":0,"text":"x"})");
  EXPECT_EQ(Print(context, "{}", 0), -1003);
  EXPECT_EQ(context.message, Failure(-1003));
  EXPECT_TRUE(kit.Requests().empty());

  Load(context, TextTag(1));
  // Block 7 is the first trailer to be written for this short text. The data before it succeeds,
  // and the failure comes in the middle of the tag.
  kit.FailBlock(7);  // the trailer of sector 1 refuses every write
  EXPECT_EQ(Print(context, R"({"tag":"x"})", 0), -1404);
  EXPECT_EQ(context.status, -1404);
  const std::vector<int> writes = kit.Writes();
  // Writes lists only the blocks the tag accepted, while the requests show the attempts: one first
  // try and five retries.
  EXPECT_EQ(std::count(writes.begin(), writes.end(), 7), 0);
  int trailerAttempts = 0;
  for (const std::string& request : kit.Requests())
    if (request.find(R"("BlockAddr":"7")") != std::string::npos) ++trailerAttempts;
  EXPECT_EQ(trailerAttempts, 6);
  // A tag that failed half way isn't marked, so it may be tried again without reopening the
  // printer.
  EXPECT_FALSE(orvane::ThermalBinding::Instance().WasWritten("04A1B2C3"));
  EXPECT_TRUE(kit.Prints().empty());

  // No write uses block -1000, so this switches the refusal off again.
  kit.FailBlock(-1000);
  kit.SetUid("");
  EXPECT_EQ(Print(context, R"({"tag":"x"})", 0), -1204);
  EXPECT_TRUE(kit.Prints().empty());
  // The field still has no tag, yet the JSON error is reported: the record is rendered before the
  // tag is looked for.
  EXPECT_EQ(Print(context, "{broken", 0), -2);  // the rendering's own code
  EXPECT_EQ(context.message, u"JSON格式不正确");
}

}  // namespace
