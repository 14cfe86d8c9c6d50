#pragma once
// The port sections a PC gets on the first start of the tray program.

namespace kest::gui {

// When the shared file is missing (or its path names a folder), writes LPT1 to LPT3 and COM1 to
// COM4, disabled, key by key with their defaults; no `Server` section. True when the file was
// there or every key was written.
bool WriteFirstStartPortSections();

}  // namespace kest::gui
