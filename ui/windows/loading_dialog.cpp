/*
 * Runs a task on a worker thread while a modal, frameless dialog animates. The first show loads
 * the frames and starts the worker; a timer then advances the frame index and requests repaints on
 * the GUI thread. The worker's finished signal accepts the dialog, which ends exec().
 */
#include "ui/windows/loading_dialog.h"

#include <QMessageBox>
#include <QPainter>
#include <QThread>
#include <QTimerEvent>

#include "common/image/image_helpers.h"
#include "platform/gfx/font_alias.h"
#include "platform/gfx/qt_image.h"

namespace {

constexpr QRgb kBackground = 0xDBCECC;  // as COLORREF 14405324: a bluish light grey

}  // namespace

CLoadingDlg::CLoadingDlg(TaskFunction task, void* data, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), caption_(caption), task_(task), data_(data) {
  setModal(true);
  resize(340, 86);
}

CLoadingDlg::~CLoadingDlg() {
  // The dialog owns the worker until it has finished.
  if (worker_ != nullptr) {
    // Blocks until the task returns, because destroying a QThread that is still running aborts the
    // program.
    worker_->wait();
    delete worker_;
  }
}

int CLoadingDlg::DoModal() { return exec(); }

void CLoadingDlg::LoadFrames() {
  frames_.clear();
  for (int id = kFirstFrame; id < kFirstFrame + kFrameCount; ++id) {
    const kest::gfx::Bitmap frame = LoadPngResource(id);
    // The deep copy lets the pixels outlive the local bitmap. An id without an image is skipped,
    // so there may be fewer than kFrameCount frames.
    if (const QImage* image = kest::gfx::QtImageOf(frame)) frames_.push_back(image->copy());
  }
}

void CLoadingDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once; the task must start only once.
  if (started_) return;
  started_ = true;
  LoadFrames();
  StartTask();
}

void CLoadingDlg::StartTask() {
  if (task_ == nullptr) {
    QMessageBox::warning(this, QString(), QStringLiteral("任务不能为空！"));
    return;
  }
  TaskFunction task = task_;
  void* data = data_;
  // Captures copies, not this, and drops the task's return value.
  worker_ = QThread::create([task, data] { task(data); });
  if (worker_ == nullptr) {
    QMessageBox::warning(this, QString(), QStringLiteral("线程启动失败！"));
    return;
  }
  // Closes exactly when the task has ended; the worker itself is waited for by the destructor.
  connect(worker_, &QThread::finished, this, &QDialog::accept, Qt::QueuedConnection);
  frameIndex_ = 0;
  timer_ = startTimer(kFrameIntervalMs);
  // Started after the connection is made, so even a task that ends at once closes the dialog.
  worker_->start();
}

void CLoadingDlg::reject() {
  // A started task ends the dialog itself (accept once the worker has finished).
  if (worker_ != nullptr) return;
  QDialog::reject();
}

void CLoadingDlg::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_) return QDialog::timerEvent(event);
  // Wraps from 11 to 0 with 12 frames; the empty check avoids a modulo by zero.
  frameIndex_ = frames_.empty() ? 0 : (frameIndex_ + 1) % int(frames_.size());
  update();
}

void CLoadingDlg::paintEvent(QPaintEvent*) {
  const int w = width(), h = height();
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels: at ratio 1.5, 340x86 becomes 510x129, while drawing keeps logical
  // coordinates.
  QImage buffer((QSizeF(w, h) * ratio).toSize(), QImage::Format_RGB32);
  buffer.setDevicePixelRatio(ratio);
  // COLORREF keeps red in the low byte, so red and blue are swapped here, giving RGB 204, 206,
  // 219.
  buffer.fill(QColor(qBlue(kBackground), qGreen(kBackground), qRed(kBackground)));
  {
    QPainter p(&buffer);
    QRect text(15, 15, w - 30, h - 30);
    if (frameIndex_ < int(frames_.size())) {
      const QImage& frame = frames_[size_t(frameIndex_)];
      p.drawImage(15, (h - frame.height()) / 2, frame);
      // Leaves 15 pixels on each side of the frame and at the right: a 40-wide frame puts text at
      // x 70, 255 wide, ending at 325 of 340.
      text = QRect(frame.width() + 30, 15, w - frame.width() - 45, h - 30);
    }
    if (!caption_.isEmpty()) {
      const std::u16string face = kest::gfx::FaceAlias(u"宋体");
      QFont font(QString::fromStdU16String(face));
      font.setPixelSize(12);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
  }
  QPainter screen(this);
  screen.drawImage(QPoint(0, 0), buffer);
}
