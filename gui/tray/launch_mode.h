#pragma once
// What the tray program's command line asks for: a one-shot label preview opened by a preview URI,
// or the tray program of the session.

#include <QStringList>

#include <cstdint>
#include <string>

namespace kest::gui {

inline constexpr char kPreviewUriPrefix[] = "halvern://kest/preview/";

struct LaunchMode {
  enum class Kind {
    kTray,
    kPreview,  // previewId holds the part after the prefix, which may be empty
  };
  Kind kind = Kind::kTray;
  std::u16string previewId;
};

// parameters: the command line without the program's name. Only the first parameter can be a
// preview URI; its prefix is compared without regard to case.
LaunchMode LaunchModeOf(const QStringList& parameters);

// `Port` of section `HttpService` of the shared file, default 9100, as an unsigned 16-bit number.
uint16_t PreviewServicePort();

}  // namespace kest::gui
