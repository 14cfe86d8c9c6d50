#pragma once
// One named destination of the default print server, and a connection of its own to that server,
// each freed with its owner.

#include <cups/cups.h>

#include <string>

namespace kest::spooler {

class NamedDest {
 public:
  explicit NamedDest(const std::string& name) : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr)) {}
  ~NamedDest() {
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  NamedDest(const NamedDest&) = delete;
  NamedDest& operator=(const NamedDest&) = delete;

  cups_dest_t* get() const { return dest_; }

 private:
  cups_dest_t* dest_;
};

// Localising needs a connection of its own; the default connection is not accepted there.
class ServerConnection {
 public:
  ServerConnection();
  ~ServerConnection() {
    if (http_ != nullptr) httpClose(http_);
  }
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  http_t* get() const { return http_; }

 private:
  http_t* http_;
};

}  // namespace kest::spooler
