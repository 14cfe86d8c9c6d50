/*
 * Chooses between tray and preview by the first parameter and reads the preview service's port.
 */
#include "gui/tray/launch_mode.h"

#include "gui/config/app_ini.h"

namespace kest::gui {

namespace {

constexpr int kDefaultPreviewPort = 9100;

}  // namespace

LaunchMode LaunchModeOf(const QStringList& parameters) {
  LaunchMode mode;
  if (parameters.isEmpty()) return mode;
  const QString& first = parameters.constFirst();
  const QString prefix = QString::fromLatin1(kPreviewUriPrefix);
  if (!first.startsWith(prefix, Qt::CaseInsensitive)) return mode;
  mode.kind = LaunchMode::Kind::kPreview;
  const QString id = first.mid(prefix.size());
  mode.previewId.assign(reinterpret_cast<const char16_t*>(id.utf16()), static_cast<size_t>(id.size()));
  return mode;
}

uint16_t PreviewServicePort() {
  return static_cast<uint16_t>(AppIniReadInt(u"HttpService", u"Port", kDefaultPreviewPort));
}

}  // namespace kest::gui
