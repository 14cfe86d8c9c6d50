#pragma once
// What the dialog tests share: a shared file of their own, recorded message boxes, widget lookup and
// clicks through real mouse events, screenshots, and a folder the dialogs cannot write.

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/dialog/message_boxes.h"
#include "tests/gui/ini_reader.h"
#include "tests/support/temp_dir.h"

class QDialog;
class QLineEdit;
class QTableWidget;

namespace gui_test {

class RecordedMessages final : public kest::gui::MessageBoxes {
 public:
  void ShowMessage(QWidget*, const QString& text) override { shown.push_back(text.toStdString()); }
  // Records "caption: text" and gives the scripted answer.
  bool AskYesNo(QWidget*, const QString& text, const QString& caption) override {
    asked.push_back((caption + QStringLiteral(": ") + text).toStdString());
    return answer;
  }
  std::vector<std::string> shown;
  std::vector<std::string> asked;
  bool answer = true;
};

// A configuration file of the test's own, "<name>" in a folder of its own.
class ConfigFileTest : public testing::Test {
 protected:
  explicit ConfigFileTest(const char* name) : path(dir.File(name)), name_(name) {}

  void Store(std::string_view text) const;
  std::string Bytes() const;  // empty when the file is missing
  std::vector<IniSection> Sections() const { return ReadIni(Bytes()); }
  KeyList Keys(std::string_view section) const { return KeysOf(Sections(), section); }

  kest::test::TempDir dir;
  std::string path;
  RecordedMessages messages;

 private:
  const char* name_;
};

// The shared file's helpers point at "KestLanPrintService.ini" in a folder of the test's own.
class SharedFileTest : public ConfigFileTest {
 protected:
  SharedFileTest();
};

// The print-settings file is "KestLanPrint.ini" in a folder of the test's own.
class PrintSettingsTest : public ConfigFileTest {
 protected:
  PrintSettingsTest();
};

// The child widget of that object name; the test ends when there is none.
template <typename Widget>
Widget& Child(QWidget& parent, const char* name) {
  auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
  if (child == nullptr) {
    ADD_FAILURE() << "no widget named " << name;
    std::abort();
  }
  return *child;
}

// type + the local time as "%04d%02d%02d%02d%02d%02d".
std::string StampedName(const char* type, int64_t time);

void ShowAndWait(QDialog& dialog);
// A left click in the middle of the named button, check box or radio button.
void Click(QWidget& parent, const char* name);
bool IsOpen(const QDialog& dialog);
// Replaces the edit's text by typing it; characters beyond ASCII arrive as an input method hands
// them over.
void TypeInto(QLineEdit& field, const QString& text);
// A left click on the row's first cell.
void ClickRow(QTableWidget& list, int row);

// Saves the shown dialog as "screenshots/gui/<name>.png" below the working folder, after checking
// that every label, button and list shows its whole text inside the dialog.
void SaveScreenshot(QDialog& dialog, const std::string& name);

// Answers the modal dialogs that open while a test waits for a click to return: each step gets the
// next modal dialog once it is shown (the waiting dialog of a platform request is left alone) and
// must close it. Done() is true once every step ran.
class ModalSteps {
 public:
  using Step = std::function<void(QDialog&)>;
  explicit ModalSteps(std::vector<Step> steps);
  ~ModalSteps();
  ModalSteps(const ModalSteps&) = delete;
  ModalSteps& operator=(const ModalSteps&) = delete;

  bool Done() const { return next_ == steps_.size(); }

 private:
  void Poll();

  std::vector<Step> steps_;
  size_t next_ = 0;
  QPointer<QDialog> last_;
  QTimer* timer_;
};

// Makes the folder read-only while the object lives. As root, which writes anywhere, the calling
// thread also gives up its right to ignore file permissions for that time.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::string folder_;
  bool droppedOverride_ = false;
};

}  // namespace gui_test
