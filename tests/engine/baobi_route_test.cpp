// A record's label and tag data through the BaoBi add-in, with a stand-in add-in library.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/context/lfx_context.h"
#include "engine/rfid/baobi_addin.h"
#include "engine/route/route_settings.h"
#include "platform/dynlib/library.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/support/kits/fake_baobi.h"

namespace {

using kest::test::LfxTemplate;

// The stand-in loaded as the add-in, with its control entries.
class BaoBiRoute : public testing::Test {
 protected:
  void SetUp() override { Use(KEST_FAKE_BAOBI); }
  void TearDown() override { orvane::UnloadBaoBiAddin(); }

  // Swaps the add-in: the old one is unloaded first, and the scope object stays alive until the
  // function returns, so the load runs under these settings.
  void Use(const std::string& library) {
    orvane::UnloadBaoBiAddin();
    orvane::RouteSettings settings;
    settings.baoBiLibrary = library;
    kest::test::RouteSettingsScope scope(settings);
    orvane::LoadBaoBiAddin();
  }

  // The cell of 600 x 400 is what the add-in later sees as 60 x 40. The tag takes its data from
  // the job's url field, so the fixed text must not turn up in the call.
  static void Load(orvane::LFXContext& context, bool withTag) {
    LfxTemplate t;
    t.Cell(600, 400).Add(kest::test::FilledBox(5, 5, 20, 10));
    if (withTag) t.Rfid(R"({"mimeType":1,"hex":0,"readonly":1,"text":"fixed","dataSource":"url"})");
    kest::test::LoadTemplate(context, t);
  }

  // Printer, paper, chip class 3 and channel 4 stay the same for all jobs; the first test checks
  // that each arrives in its own argument.
  int32_t Print(orvane::LFXContext& context, const std::string& data, int32_t copies = 2) {
    return context.PrintBaoBi(0, data.data(), static_cast<int32_t>(data.size()), copies, u"标签打印机", u"60x40",
                              3, 4);
  }

  // A second handle on the library the route uses. The loader keeps one copy per process, so
  // results set here reach the add-in and its recorded calls can be read back.
  kest::dynlib::Library control_;
  FakeBaoBiSetResultEntry setResult = nullptr;
  FakeBaoBiCallsEntry calls = nullptr;
  FakeBaoBiLastCallEntry lastCall = nullptr;

  void OpenControl() {
    ASSERT_TRUE(control_.Open(KEST_FAKE_BAOBI));
    setResult = reinterpret_cast<FakeBaoBiSetResultEntry>(control_.Entry("FakeBaoBiSetResult"));
    calls = reinterpret_cast<FakeBaoBiCallsEntry>(control_.Entry("FakeBaoBiCalls"));
    lastCall = reinterpret_cast<FakeBaoBiLastCallEntry>(control_.Entry("FakeBaoBiLastCall"));
    ASSERT_TRUE(setResult && calls && lastCall);
  }
};

TEST_F(BaoBiRoute, TheElevenArgumentsAndAPictureThatExistsOnlyDuringTheCall) {
  OpenControl();
  setResult(0);
  orvane::LFXContext context;
  Load(context, true);
  // The counter lives in the library, so tests compare it with its value before the job and not
  // with zero.
  const int before = calls();
  EXPECT_EQ(Print(context, R"({"url":"https://kest.example/1"})"), 0);
  EXPECT_EQ(context.status, 0);
  EXPECT_EQ(context.message, u"打印成功！");
  ASSERT_EQ(calls(), before + 1);
  const FakeBaoBiCall& call = *lastCall();
  EXPECT_EQ(call.copies, 2);
  EXPECT_STREQ(call.printer, "标签打印机");
  EXPECT_STREQ(call.paper, "60x40");
  EXPECT_EQ(call.chipClass, 3);
  EXPECT_EQ(call.upChannel, 4);
  EXPECT_EQ(call.width, 60);
  EXPECT_EQ(call.height, 40);
  EXPECT_STREQ(call.tagData, "https://kest.example/1");
  EXPECT_EQ(call.tagKind, 1);
  EXPECT_EQ(call.lockFlag, 1);
  EXPECT_TRUE(call.pictureExisted);
  // 54 bytes of BMP headers and 40 rows of 180 bytes make 7254. As 180 is a multiple of 4, the
  // rows need no padding.
  EXPECT_EQ(call.pictureBytes, 54 + 60 * 3 * 40);  // 24-bit rows of 180 bytes
  const std::string path = call.imagePath;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path()));  // nor its folder
  // The GUID name: 36 characters, its third group in lower case.
  const std::string name = std::filesystem::path(path).filename().string();
  // 36 characters of GUID and 4 of extension.
  ASSERT_EQ(name.size(), 40u) << name;
  EXPECT_EQ(name.substr(36), ".bmp");
  for (size_t i = 0; i < 36; ++i) {
    const char c = name[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(c, '-');
    } else if (i > 13 && i < 18) {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << name;
    } else {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << name;
    }
  }
  // Octal 0700: the folder was open to its owner alone while the add-in ran.
  EXPECT_EQ(call.folderMode, 0700u);
}

TEST_F(BaoBiRoute, ALabelWithoutTagStillCallsWithEmptyTagData) {
  OpenControl();
  setResult(0);
  orvane::LFXContext context;
  Load(context, false);
  EXPECT_EQ(Print(context, "{}", 1), 0);
  EXPECT_STREQ(lastCall()->tagData, "");
  EXPECT_EQ(lastCall()->copies, 1);
}

TEST_F(BaoBiRoute, TheAddinsResultIsPassedOnWithItsMessage) {
  OpenControl();
  orvane::LFXContext context;
  Load(context, true);
  // One positive and one negative code, as both must count as failures and come back unchanged.
  // The picture and its folder must be gone after a failed call too.
  for (const int result : {7, -12}) {
    setResult(result);
    EXPECT_EQ(Print(context, R"({"url":"x"})"), result);
    EXPECT_EQ(context.status, result);
    const std::string digits = std::to_string(result);
    EXPECT_EQ(context.message, u"调用宝比RFID打印失败：" + std::u16string(digits.begin(), digits.end()));
    EXPECT_FALSE(std::filesystem::exists(lastCall()->imagePath));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(lastCall()->imagePath).parent_path()));
  }
  // The result is kept in the library, so it is put back to success.
  setResult(0);
}

// Broken JSON ends the job with -2 before the add-in is reached, which the unchanged call count
// shows.
TEST_F(BaoBiRoute, RenderingFailuresCallNothing) {
  OpenControl();
  const int before = calls();
  orvane::LFXContext context;
  Load(context, true);
  EXPECT_EQ(Print(context, "{broken"), -2);
  EXPECT_EQ(context.status, -2);
  EXPECT_EQ(context.message, u"JSON格式不正确");
  EXPECT_EQ(calls(), before);
}

TEST_F(BaoBiRoute, WithoutTheAddinOrItsEntryEveryJobIsRefused) {
  for (const std::string& library : {std::string(KEST_FAKE_BAOBI_WITHOUT_ENTRY), std::string("libNoSuchAddin.so"),
                                    std::string()}) {
    SCOPED_TRACE(library);
    Use(library);
    EXPECT_EQ(orvane::BaoBiPrint(), nullptr);
    orvane::LFXContext context;
    Load(context, true);
    EXPECT_EQ(Print(context, "{}"), -100);
    EXPECT_EQ(context.message, u"宝比RFID打印插件未装载！");
  }
}

}  // namespace
