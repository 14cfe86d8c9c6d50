#pragma once
// A modal dialog that runs one task on a worker thread and shows a busy animation with a caption until
// the task has finished.

#include <QDialog>
#include <QImage>
#include <QString>

#include <vector>

class QThread;

class CLoadingDlg : public QDialog {
 public:
  using TaskFunction = unsigned (*)(void* data);
  static constexpr int kFirstFrame = 13801, kFrameCount = 12, kFrameIntervalMs = 100;

  // The task must not touch the dialog; the caller reads its results from its own data after DoModal.
  CLoadingDlg(TaskFunction task, void* data, const QString& caption, QWidget* parent = nullptr);
  ~CLoadingDlg() override;

  // Runs the task and returns once it has finished (or the user closed a dialog that could not start it).
  int DoModal();
  int FrameIndex() const { return frameIndex_; }

  // Esc and closing the window end the dialog only when it has no task running (it could not start one).
  void reject() override;
  int FrameCount() const { return int(frames_.size()); }

 protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadFrames();
  void StartTask();

  QString caption_;
  int frameIndex_ = 0;
  TaskFunction task_;
  void* data_;
  QThread* worker_ = nullptr;
  std::vector<QImage> frames_;
  int timer_ = 0;
  bool started_ = false;
};
