// The DASCOM kit binding against a stand-in kit with a tag memory and scripted replies.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/rfid/thermal_binding.h"
#include "tests/support/kits/fake_dascom_control.h"

namespace {

using kest::test::FakeDascom;
using orvane::ThermalBinding;

// One instance serves the whole process, so whatever a call binds, selects or remembers is still
// there for the next call.
ThermalBinding& Binding() { return ThermalBinding::Instance(); }

TEST(DascomBinding, LoadsOnceInitialisesAndUnloads) {
  FakeDascom kit;
  EXPECT_EQ(Binding().LabelMove(3, 4), ThermalBinding::kUnbound);  // nothing bound yet
  ASSERT_EQ(Binding().Load(), 1);
  // A second Load finds the kit bound and reports success without initialising it again, which the
  // first counter confirms.
  EXPECT_EQ(Binding().Load(), 1);
  EXPECT_EQ(kit.Counts(), "1 0 0 0 0");  // initialised once
  EXPECT_EQ(Binding().LabelMove(3, 4), 3004);
  // The dialogs' pass-through: the request as they wrote it, the kit's reply in their buffer.
  const char request[] = R"({"func":"HF_rfid_GetUID"})";
  // The text is taken by the returned length and not by a terminating zero, so the length has to
  // be exact.
  char reply[256] = {};
  int32_t length = 0;
  EXPECT_EQ(Binding().HFRfidGetUid(request, reply, sizeof reply, &length), 0);
  EXPECT_EQ(std::string(reply, static_cast<size_t>(length)), R"({"label_uid":"04A1B2C3","rw_status":0})");
  // This request reaches the kit without the line feed that ends the requests the binding builds
  // itself.
  EXPECT_EQ(kit.Requests().back(), std::string("HF_rfid_GetUID ") + request);
  Binding().Unload();
  EXPECT_EQ(kit.Counts(), "1 1 1 0 0");  // selection cleared, kit de-initialised
  EXPECT_FALSE(Binding().loaded());
  EXPECT_EQ(Binding().LabelMove(3, 4), ThermalBinding::kUnbound);
  // Unload has to drop the bound entries too. A call through one that was kept would go into a
  // library that is already closed.
  EXPECT_EQ(Binding().CallJson(ThermalBinding::JsonEntry::kCustomizedCmd, request, reply, sizeof reply, &length),
            ThermalBinding::kUnbound);
  std::string uid;
  // The higher-level operations don't return kUnbound. Each has a failure code of its own, so a
  // caller can tell which step found no kit.
  EXPECT_EQ(Binding().GetUid("USB001", 0, uid), -1201);
  EXPECT_EQ(Binding().OpenPrinter("USB001", 0), -1001);
  EXPECT_EQ(Binding().PrintZplImage("USB001", "/x.png", 1, 1), -1701);
}

TEST(DascomBinding, AKitThatLacksAnEntryOrFailsToInitialiseIsNotLoaded) {
  {
    FakeDascom kit(KEST_FAKE_DASCOM_WITHOUT_ENTRY);
    EXPECT_EQ(Binding().Load(), 0);
    EXPECT_FALSE(Binding().loaded());
    EXPECT_EQ(Binding().LabelMove(1, 1), ThermalBinding::kUnbound);
  }
  {
    FakeDascom kit("libNoSuchThermalKit.so");
    EXPECT_EQ(Binding().Load(), 0);
  }
  FakeDascom kit;
  // A non-zero result from the kit's initialisation counts as not loaded. It is remembered in
  // initFailed until a later Load succeeds, so the same process can try again.
  kit.SetInitResult(5);
  EXPECT_EQ(Binding().Load(), 0);
  EXPECT_TRUE(Binding().initFailed());
  EXPECT_EQ(Binding().LabelMove(1, 1), ThermalBinding::kUnbound);
  kit.SetInitResult(0);
  EXPECT_EQ(Binding().Load(), 1);
  EXPECT_FALSE(Binding().initFailed());
}

TEST(DascomBinding, RepliesAreCheckedMemberByMember) {
  FakeDascom kit;
  ASSERT_EQ(Binding().Load(), 1);
  // A length of -1 leaves the reply at its natural length, and 0 makes the kit report an empty
  // reply whatever the text says.
  struct Case {
    const char* reply;
    int length;
    int callResult;
    int32_t code;
  };
  // The status must be present (-1202), an integer (-1203) and zero (-1204). The uid must be
  // present (-1205), a string (-1206) and not empty (-1207). 0.0 fails as a status because its
  // type is checked as well as its value.
  const Case cases[] = {
      {R"({"rw_status":0,"label_uid":"E004A1"})", -1, 0, 0},
      {R"({"rw_status":0})", -1, 0, -1205},
      {R"({"rw_status":0,"label_uid":5})", -1, 0, -1206},
      {R"({"rw_status":0,"label_uid":""})", -1, 0, -1207},
      {R"({"rw_status":0,"label_uid":"E004A1"})", 0, 0, -1208},  // empty reply
      {R"({"rw_status":"0","label_uid":"E004A1"})", -1, 0, -1203},
      {R"({"rw_status":0.0,"label_uid":"E004A1"})", -1, 0, -1203},
      {R"({"rw_status":2,"label_uid":"E004A1"})", -1, 0, -1204},
      {R"({"label_uid":"E004A1"})", -1, 0, -1202},
      {"[0]", -1, 0, -1202},
      {"not json", -1, 0, -1202},
      {"", -1, 9, -1201},  // the kit's own code is not passed on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    kit.Script("HF_rfid_GetUID", c.callResult, c.reply, c.length);
    std::string uid = "before";
    EXPECT_EQ(Binding().GetUid("USB001", 0, uid), c.code);
    // The uid is looked at only after a success. What a failed call leaves in it is not part of
    // the contract tested here.
    if (c.code == 0) {
      EXPECT_EQ(uid, "E004A1");
    }
  }
  // The other operations make the same checks with codes from their own hundred: an empty reply is
  // -1208 for the uid, -1105 for the protocol and -1405 for a block write.
  kit.Script("HF_rfid_SetProtocol", 0, R"({"rw_status":0})", 0);
  EXPECT_EQ(Binding().SetProtocol("USB001", 1), -1105);
  kit.Script("HF_rfid_SetProtocol", 0, R"({"rw_status":1})");
  EXPECT_EQ(Binding().SetProtocol("USB001", 1), -1104);
  kit.Script("HF_rfid4443A_Write_Blocks", 0, "", 0);
  EXPECT_EQ(Binding().Write4443ABlocks("USB001", "E0", 0, 4, "FFFFFFFFFFFF", std::string(32, '0')), -1405);
  // The block data must be text, so an array is refused even though the status is good.
  kit.Script("HF_rfid15693_Read_Blocks", 0, R"({"rw_status":0,"BlockData":[]})");
  std::string data;
  EXPECT_EQ(Binding().Read15693Blocks("USB001", "E0", 0, data), -1506);
}

TEST(DascomBinding, RequestsAreCompactJsonAndTheKeyNeverReachesTheDebugOutput) {
  FakeDascom kit;
  ASSERT_EQ(Binding().Load(), 1);
  std::string uid;
  ASSERT_EQ(Binding().GetUid("USB001", 7, uid), 0);
  // The uid comes from the call before. The -1 is the block address, which goes into the request
  // as the string "-1", while the key type stays a number.
  ASSERT_EQ(Binding().Write4443ABlocks("USB001", uid, 1, -1, "SECRETKEY123", "00112233445566778899AABBCCDDEEFF"), 0);
  const std::vector<std::string> requests = kit.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The members are in byte order, with capitals ahead of small letters, and a line feed ends the
  // request. An exact comparison works only because that order is fixed.
  EXPECT_EQ(requests[0],
            "HF_rfid_GetUID "
            R"({"command":"_thermal_HF_rfid_operate_","device":"USB001","for_cpu_move":7,"func":"HF_rfid_GetUID"})"
            "\n");
  EXPECT_EQ(requests[1],
            "HF_rfid4443A_Write_Blocks "
            R"({"BlockAddr":"-1","BlockData":"00112233445566778899AABBCCDDEEFF","Key":"SECRETKEY123","KeyType":1,)"
            R"("command":"_thermal_HF_rfid_operate_","device":"USB001","for_cpu_move":0,)"
            R"("func":"HF_rfid4443A_Write_Blocks","uid":"04A1B2C3"})"
            "\n");
  // The kit needs the real key, so the request above holds it in full. Only the debug copy has it
  // replaced by asterisks.
  EXPECT_EQ(kit.debug.find("SECRETKEY123"), std::string::npos) << kit.debug;
  EXPECT_NE(kit.debug.find(R"("Key":"******")"), std::string::npos) << kit.debug;
}

TEST(DascomBinding, RetriesASecondApartAndVerifiesTheWrites) {
  FakeDascom kit;
  ASSERT_EQ(Binding().Load(), 1);
  kit.SetUid("");  // no tag in the field
  std::string uid;
  EXPECT_EQ(Binding().GetUidRetry("USB001", 0, uid), -1204);
  // One first attempt and ten retries. The pauses lie between attempts, so there are ten of them
  // and none after the last failure.
  EXPECT_EQ(kit.Requests().size(), 11u);
  EXPECT_EQ(kit.pauses, std::vector<int32_t>(10, 1000));

  kit.pauses.clear();
  const std::string block(32, 'A');
  EXPECT_EQ(Binding().WriteVerify4443A("USB001", "E0", "FFFFFFFFFFFF", 0, 4, block), 0);
  // The single pause lies between the write and the read-back.
  EXPECT_EQ(kit.pauses, std::vector<int32_t>{100});
  // Read-back is compared letter by letter with regard to case, so the same bytes in small letters
  // count as a failed write. Data made of digits alone passes either way.
  kit.LowerCaseReadBack(true);
  EXPECT_EQ(Binding().WriteVerify4443A("USB001", "E0", "FFFFFFFFFFFF", 0, 4, block), -1901);
  EXPECT_EQ(Binding().WriteVerify15693("USB001", "E0", 0, "ABCDEF01"), -1701);
  EXPECT_EQ(Binding().WriteVerify15693("USB001", "E0", 0, "01234567"), 0);  // no letters to differ
  kit.pauses.clear();
  EXPECT_EQ(Binding().WriteVerify4443ARetry("USB001", "E0", "FFFFFFFFFFFF", 0, 5, block), -1901);
  // Six attempts: each pauses 100 ms before its read-back, and 1000 ms separate one attempt from
  // the next.
  EXPECT_EQ(kit.pauses, (std::vector<int32_t>{100, 1000, 100, 1000, 100, 1000, 100, 1000, 100, 1000, 100}));
}

TEST(DascomBinding, OpenPrinterSelectsTheDeviceAndForgetsWrittenTags) {
  FakeDascom kit;
  ASSERT_EQ(Binding().Load(), 1);
  // A successful label print is what marks the tag as written. Opening a printer afterwards clears
  // that list, even when it is another device.
  ASSERT_EQ(Binding().PrintRfidLabel("USB001", 0, 1, 0, "", "", 0, 0, "tel:12", 0, 0), 0);
  EXPECT_TRUE(Binding().WasWritten("04A1B2C3"));
  ASSERT_EQ(Binding().OpenPrinter("USB002", 1), 0);
  EXPECT_EQ(kit.Selected(), "USB002");
  EXPECT_FALSE(Binding().WasWritten("04A1B2C3"));
  EXPECT_EQ(kit.Requests().back(),
            "HF_rfid_SetProtocol "
            R"({"command":"_thermal_HF_rfid_operate_","device":"USB002","func":"HF_rfid_SetProtocol","mode":1})"
            "\n");
  // An empty device name has its own code. A kit that refuses the protocol makes OpenPrinter
  // return the code of that step, here -1101.
  EXPECT_EQ(Binding().OpenPrinter("", 1), -1002);
  kit.Script("HF_rfid_SetProtocol", 4, "");
  EXPECT_EQ(Binding().OpenPrinter("USB002", 0), -1101);
}

TEST(DascomBinding, CallsFromManyThreadsReachTheKitOneAtATime) {
  FakeDascom kit;
  ASSERT_EQ(Binding().Load(), 1);
  // Slowed calls make an overlap likely, so the test would notice if the binding stopped
  // serialising them.
  kit.Call<void (*)(int)>("FakeDascomSetSlowCalls")(200);
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  // Four threads with 25 calls each make the 100 requests counted below. Failures go into an
  // atomic because the threads share the counter.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        std::string uid;
        if (Binding().GetUid("USB001", 0, uid) != 0) ++failures;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(kit.Requests().size(), 100u);
  EXPECT_EQ(kit.Call<int (*)()>("FakeDascomMostCallsAtOnce")(), 1);
}

TEST(DascomBinding, LabelImagePrintJob) {
  FakeDascom kit;
  ASSERT_EQ(Binding().Load(), 1);
  // The size is given as width, then height. In the job the width becomes "w" in both places,
  // while the height is "l" for the label and "h" for the image.
  EXPECT_EQ(Binding().PrintZplImage("USB001", "/tmp/label.png", 480, 320), 0);
  const std::vector<std::string> prints = kit.Prints();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0],
            R"({"command":"_thermal_zpl_print_","device":"USB001","measurement_mode":"pixel","print":[)"
            R"({"func":"zpl_set_label_coordinate_orgin","x":0,"y":0},{"func":"zpl_set_label_size","l":320,"w":480},)"
            R"({"func":"zpl_add_image","h":320,"src_data":"/tmp/label.png","w":480,"x":0,"y":0}],)"
            R"("print_head":"^SEE:GB18030.DAT^CI26^CWL,E:simsun.fnt^CFL","printdirectly":1})"
            "\n");
  EXPECT_EQ(kit.Counts(), "1 0 0 0 1");  // the kit's result text freed by the kit
}

}  // namespace
