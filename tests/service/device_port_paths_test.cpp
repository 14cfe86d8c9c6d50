// Serial and parallel port sections print to the device their Path names, or without one to the
// device the route settings map the section name to.

#include <gtest/gtest.h>
#include <json/value.h>

#include "common/json/json_bytes.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/service/running_service.h"
#include "tests/support/sample_label.h"

namespace {

using service_test::RunningService;

// One sample label job to the port; true when its one sheet printed.
bool PrintSample(RunningService& service, const std::string& port) {
  service.data.Enqueue(service_test::Accept(kest::test::SampleRecord()));
  const std::string label = service_test::Base64Of(kest::test::SampleLabel().Build());
  kest::test::JobPortStandIn job(service_test::LabelJobText(port, label, kest::test::SampleRecord()) + '\0');
  service.CommandLabelJob(job.Port());
  if (!job.WaitDone() || !job.GotResult()) return false;
  Json::Value result;
  return orvane::ParseJsonBytes(job.Result().data(), job.Result().size(), result) &&
         result["msg"].asString() == "共打印1条记录，成功1，失败0";
}

TEST(DevicePortPathsTest, SerialAndParallelSectionsPrintToTheirPath) {
  // A USB serial adapter as a COM port, and a parallel printer on a device of its own.
  for (const char* type : {"COM", "LPT"}) {
    RunningService service(std::string("[Kitchen]\nEnable=1\nType=") + type + "\nPath={out}\n");
    EXPECT_TRUE(PrintSample(service, "Kitchen")) << type << "\n" << service.Log();
    EXPECT_TRUE(service.printer.WaitFor("^XZ")) << type;
  }
}

TEST(DevicePortPathsTest, WithoutAPathTheRouteSettingsMapTheSectionName) {
  kest::test::PtyCapture serial, parallel;
  orvane::RouteSettings settings;
  settings.devicePaths = {{u"COM9", serial.DevicePath()}, {u"LPT2", parallel.DevicePath()}};
  kest::test::RouteSettingsScope scope(settings);
  RunningService service("[COM9]\nEnable=1\nType=COM\n[LPT2]\nEnable=1\nType=LPT\n");
  EXPECT_TRUE(PrintSample(service, "COM9")) << service.Log();
  EXPECT_TRUE(PrintSample(service, "LPT2")) << service.Log();
  EXPECT_TRUE(serial.WaitFor("^XZ"));
  EXPECT_TRUE(parallel.WaitFor("^XZ"));
}

}  // namespace
