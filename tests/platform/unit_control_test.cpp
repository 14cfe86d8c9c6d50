/*
 * Drives UnitControl against a scripted service manager and checks both what it returns and which
 * calls reach the manager. A test scripts the unit first, then calls the control, and reads the
 * outcome from the state variable or from the manager's recorded calls.
 */
#include "platform/servicectl/unit_control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/service_manager_stand_in.h"

namespace {

using kest::servicectl::UnitControl;
using kest::test::ScriptedUnit;
using kest::test::ServiceManagerStandIn;

constexpr char kUnit[] = "KestLanPrintService.service";

class UnitControlTest : public testing::Test {
 protected:
  void SetUp() override {
    // The manager member is built before SetUp runs, so its address is known here. An empty one
    // skips the test instead of failing it.
    if (manager.Address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
  }
  ScriptedUnit Unit(const char* active, const char* sub) {
    ScriptedUnit unit;
    unit.activeState = active;
    unit.subState = sub;
    return unit;
  }

  ServiceManagerStandIn manager{kUnit};
};

TEST_F(UnitControlTest, UnitStatesMapToTheTrayStates) {
  struct Case {
    const char* active;
    const char* sub;
    int state;
  };
  // The sub-state decides for activating: with start it gives 2, with auto-restart 1, the same as
  // a dead or failed unit.
  const Case cases[] = {
      {"inactive", "dead", 1},       {"failed", "failed", 1},        {"activating", "start", 2},
      {"activating", "auto-restart", 1}, {"deactivating", "stop-sigterm", 3}, {"active", "running", 4},
      {"reloading", "reload", 4},
  };
  UnitControl control(kUnit, manager.Address());
  // One control serves all cases while the script changes under it, so a state remembered from an
  // earlier query would fail.
  for (const Case& c : cases) {
    manager.Script(Unit(c.active, c.sub));
    // -1 is none of the expected states, so a query that returns true without setting the state is
    // caught.
    int state = -1;
    EXPECT_TRUE(control.QueryState(state)) << c.active << "/" << c.sub;
    EXPECT_EQ(state, c.state) << c.active << "/" << c.sub;
  }
  ASSERT_GE(manager.Calls().size(), 2u);
  EXPECT_EQ(manager.Calls()[0].text, "LoadUnit KestLanPrintService.service");
  EXPECT_EQ(manager.Calls()[1].text, "GetAll org.freedesktop.systemd1.Unit");
}

TEST_F(UnitControlTest, AMissingUnitAStateWithoutANameOrNoManagerLeaveTheStateAlone) {
  UnitControl control(kUnit, manager.Address());
  int state = 4;
  ScriptedUnit missing;
  missing.presence = ScriptedUnit::Presence::kNoSuchUnit;
  manager.Script(missing);
  EXPECT_FALSE(control.QueryState(state));
  missing.presence = ScriptedUnit::Presence::kNotFound;
  manager.Script(missing);
  EXPECT_FALSE(control.QueryState(state));
  manager.Script(Unit("maintenance", "dead"));
  EXPECT_FALSE(control.QueryState(state));
  manager.Script(Unit("active", "running"));
  manager.SetServing(false);
  EXPECT_FALSE(control.QueryState(state));
  EXPECT_FALSE(control.Start());
  EXPECT_EQ(state, 4);

  UnitControl nowhere(kUnit, "unix:path=/nonexistent/bus");
  EXPECT_FALSE(nowhere.QueryState(state));
  EXPECT_FALSE(nowhere.Stop());
  EXPECT_EQ(state, 4);
}

TEST_F(UnitControlTest, StartAndStopAskTheManagerWhichMayAskTheUser) {
  UnitControl control(kUnit, manager.Address());
  manager.Script(Unit("inactive", "dead"));
  ASSERT_TRUE(control.Start());
  int state = 0;
  ASSERT_TRUE(control.QueryState(state));
  EXPECT_EQ(state, 4);
  ASSERT_TRUE(control.Stop());
  ASSERT_TRUE(control.QueryState(state));
  EXPECT_EQ(state, 1);

  const auto calls = manager.Calls();
  // Six calls: StartUnit and the two calls of a query, then StopUnit and two more. So the requests
  // are at 0 and 3, and 1 belongs to a query.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].text, "StartUnit KestLanPrintService.service replace");
  EXPECT_TRUE(calls[0].interactive);
  EXPECT_EQ(calls[3].text, "StopUnit KestLanPrintService.service replace");
  EXPECT_TRUE(calls[3].interactive);
  EXPECT_FALSE(calls[1].interactive);  // queries never prompt

  ScriptedUnit denied = Unit("inactive", "dead");
  denied.denyRequests = true;
  manager.Script(denied);
  EXPECT_FALSE(control.Start());
  EXPECT_FALSE(control.Stop());
  EXPECT_EQ(manager.Unit().activeState, "inactive");
}

}  // namespace
