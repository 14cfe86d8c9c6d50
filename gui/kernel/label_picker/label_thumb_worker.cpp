/*
 * Drains the queue one id at a time, turning each platform reply into a framed square picture that
 * is sent to the picker. A failed id is skipped and the loop goes on.
 */
#include "gui/kernel/label_picker/label_thumb_worker.h"

#include <QPainter>

#include <algorithm>

#include "common/image/async_image_cache.h"
#include "common/label_platform/data_service.h"
#include "gui/kernel/label_picker/thumb_queue.h"
#include "platform/gfx/qt_image.h"

namespace kest::gui {
namespace {

QImage FetchThumbnail(const ClientSource& source, const std::u16string& labelId) {
  orvane::DataService* client = ClientOf(source);
  if (client == nullptr) return {};
  ByteVector reply;
  std::u16string contentType;
  const int code = client->GetLabelThumb(labelId, reply, contentType);
  const kest::gfx::Bitmap picture = ThumbnailPicture(code, reply, contentType);
  const QImage* image = kest::gfx::QtImageOf(picture);
  return image != nullptr ? MakeThumbnail(*image) : QImage();
}

}  // namespace

QImage MakeThumbnail(const QImage& picture) {
  if (picture.isNull()) return {};
  QImage thumbnail(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
  thumbnail.fill(Qt::white);
  QPainter painter(&thumbnail);
  // The longer side sets the scale, and smaller pictures are enlarged. A 296 x 148 picture gives
  // scale 2, so it is drawn 148 x 74 with 37 white pixels above and below.
  const double scale = double(std::max(picture.width(), picture.height())) / kThumbnailSize;
  const double w = picture.width() / scale, h = picture.height() / scale;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF((kThumbnailSize - w) / 2, (kThumbnailSize - h) / 2, w, h), picture);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel beyond the given width and height, so 147 puts it on the
  // last row and column.
  painter.drawRect(0, 0, kThumbnailSize - 1, kThumbnailSize - 1);
  return thumbnail;
}

void LabelThumbThread(ThumbQueue& queue, const kest::window::SendChannel& picker, const ClientSource& client,
                      const ThumbnailHandler& handler) {
  std::u16string labelId;
  while (queue.PopThumbRequest(labelId)) {
    QImage thumbnail;
    try {
      thumbnail = FetchThumbnail(client, labelId);
    } catch (...) {
      continue;
    }
    if (thumbnail.isNull()) continue;
    if (!picker.Send([&] { handler(labelId, thumbnail); })) {
      // Only this exit reports itself, because a PopThumbRequest that returns false has already
      // lowered the count.
      queue.WorkerStopped();
      return;
    }
  }
}

}  // namespace kest::gui
