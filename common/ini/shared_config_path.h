#pragma once
// The configuration file the print service and the tray program share: one file beside the
// programs, read by the service at start-up and edited by the tray program's dialogs.

#include <string>

// "<folder>/KestLanPrintService.ini"; folder is UTF-8 without a trailing slash.
std::string SharedConfigPathIn(const std::string& folder);
