/*
 * Checks the dialog that takes over a kernel and embeds its window. One test follows a working
 * kernel from HostKernel through display to the closing of the dialog, the other offers kernels
 * that cannot be hosted. Both read the outcome from Kernel() and from the recorded message boxes.
 */
#include "gui/tray/kernel_host_dialog.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "tests/gui/kernel_fixture.h"
#include "ui/control/ui_control.h"

namespace gui_test {
namespace {

class TestHost : public kest::gui::KernelHostDialog {
 public:
  using KernelHostDialog::HostKernel;
  using KernelHostDialog::KernelHostDialog;
  void OnKernelEvent(int kind, int value) override { events.emplace_back(kind, value); }
  std::vector<std::pair<int, int>> events;
};

// A kernel whose window cannot be made.
class BrokenKernel : public TestKernel {
 public:
  using TestKernel::TestKernel;
  // Zero is how Create reports failure, here without touching the parent.
  int Create(QWidget*) override { return 0; }
};

class KernelHost : public PlatformTest {
 protected:
  ScriptedDialogs dialogs;
};

TEST_F(KernelHost, TheKernelFillsTheDialogLockedAndGoesWhenItEnds) {
  TestHost host(QStringLiteral("打印预览"), messages);
  EXPECT_EQ(host.windowTitle().toStdString(), "打印预览");
  EXPECT_TRUE(host.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_GT(host.width(), 520);  // dialog units are wider than pixels
  auto kernel = std::make_unique<TestKernel>(orvane::UIExample::kPreview, dialogs, messages);
  // The raw pointer stays usable after the move only while the dialog holds the kernel. After
  // reject() it dangles, so the later checks ask the host and the QPointer instead, which turns
  // null when the window is deleted.
  TestKernel* hosted = kernel.get();
  ASSERT_TRUE(host.HostKernel(std::move(kernel)));
  EXPECT_EQ(host.Kernel(), hosted);
  EXPECT_FALSE(hosted->Root()->enabled);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QPointer<QWidget> window = hosted->Window();
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(window->size(), host.size());

  host.reject();
  EXPECT_EQ(host.Kernel(), nullptr);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(KernelHost, AKernelThatIsMissingOrCannotBuildItsWindowLeavesTheDialogEmpty) {
  TestHost host(QStringLiteral("Tallimo设计器"), messages);
  EXPECT_FALSE(host.HostKernel(nullptr));
  EXPECT_FALSE(host.HostKernel(std::make_unique<BrokenKernel>(orvane::UIExample::kBind, dialogs, messages)));
  EXPECT_EQ(host.Kernel(), nullptr);
  // One message for each refusal, in call order: the null kernel, then the one whose Create
  // failed.
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Tallimo内核实例创建失败！", "Tallimo内核初始化失败！"}));
}

}  // namespace
}  // namespace gui_test
