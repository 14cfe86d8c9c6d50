/*
 * Gives the dialog tests their files, their input and their obstacles. The file fixtures point the
 * program's configuration path at a file in a temporary folder before a test opens its dialog. The
 * input helpers look widgets up by object name and send them mouse and key events through Qt, so a
 * dialog's own handlers do the work. A modal dialog blocks the click that opens it, so ModalSteps
 * answers it from a timer that runs in the dialog's event loop. ReadOnlyFolder lifts its
 * restrictions again when it goes out of scope.
 */
#include "tests/gui/dialog_fixture.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

#include "gui/config/app_ini.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "platform/clock/clock.h"
#include "ui/windows/loading_dialog.h"

namespace gui_test {
namespace {

// Changes just the effective set. The capability stays in the permitted set, which is what lets
// the same thread raise it again later. A pid of 0 in the header means the calling thread.
bool SetDacOverride(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const unsigned bit = 1u << CAP_DAC_OVERRIDE;
  data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

void ConfigFileTest::Store(std::string_view text) const { dir.Write(name_, text); }

std::string ConfigFileTest::Bytes() const { return dir.Read(name_); }

SharedFileTest::SharedFileTest() : ConfigFileTest("KestLanPrintService.ini") { kest::gui::SetAppIniPath(path); }

PrintSettingsTest::PrintSettingsTest() : ConfigFileTest("KestLanPrint.ini") { kest::gui::SetKernelIniPath(path); }

std::string StampedName(const char* type, int64_t time) {
  kest::clock::LocalTime local;
  EXPECT_TRUE(kest::clock::ToLocalTime(time, local));
  char stamp[32];
  // monthIndex counts from 0. 5 January 2024, 13:45:06 gives 20240105134506 after the type.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.year, local.monthIndex + 1, local.day,
                local.hour, local.minute, local.second);
  return type + std::string(stamp);
}

void ShowAndWait(QDialog& dialog) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

void Click(QWidget& parent, const char* name) {
  auto& button = Child<QAbstractButton>(parent, name);
  // ASSERT leaves just this function: the calling test goes on after a hidden button.
  ASSERT_TRUE(button.isVisible()) << name;
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
}

bool IsOpen(const QDialog& dialog) { return dialog.isVisible() && dialog.result() != QDialog::Accepted; }

void TypeInto(QLineEdit& field, const QString& text) {
  field.clear();
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(&field, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&field, &press);
    }
  }
}

void ClickRow(QTableWidget& list, int row) {
  QTableWidgetItem* cell = list.item(row, 0);
  ASSERT_NE(cell, nullptr) << "no row " << row;
  // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to the
  // table.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(cell).center());
}

void SaveScreenshot(QDialog& dialog, const std::string& name) {
  const QRect inside = dialog.rect();
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (!child->isVisible()) continue;
    const bool showsText = qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
                           qobject_cast<QComboBox*>(child);
    if (!showsText) continue;
    const QRect where(child->mapTo(&dialog, QPoint(0, 0)), child->size());
    EXPECT_TRUE(inside.contains(where)) << name << ": " << child->objectName().toStdString() << " sticks out";
    EXPECT_GE(child->width(), child->minimumSizeHint().width())
        << name << ": " << child->objectName().toStdString() << " is cut";
  }
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("screenshots/gui")));
  const QString file = QStringLiteral("screenshots/gui/%1.png").arg(QString::fromStdString(name));
  EXPECT_TRUE(dialog.grab().save(file)) << file.toStdString();
}

ModalSteps::ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  timer_->start(10);
}

ModalSteps::~ModalSteps() { delete timer_; }

void ModalSteps::Poll() {
  auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  // last_ keeps a dialog from using up a second step while it is still open. It is a QPointer and
  // turns null when that dialog is deleted, so a later one at the same address counts as new.
  if (modal == nullptr || modal == last_ || dynamic_cast<CLoadingDlg*>(modal) != nullptr || Done()) return;
  if (!modal->isVisible() || !QTest::qWaitForWindowExposed(modal)) return;
  // Both are moved on before the step runs, because the step may process events and so let the
  // timer call Poll() again.
  last_ = modal;
  const Step& step = steps_[next_++];
  step(*modal);
}

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) : folder_(folder) {
  chmod(folder_.c_str(), 0555);
  if (geteuid() == 0) {
    droppedOverride_ = SetDacOverride(false);
    EXPECT_TRUE(droppedOverride_) << "root cannot give up CAP_DAC_OVERRIDE: the folder stays writable";
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (droppedOverride_) SetDacOverride(true);
  chmod(folder_.c_str(), 0755);
}

}  // namespace gui_test
