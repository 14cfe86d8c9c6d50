/*
 * Installs and removes a systemd service by writing or deleting its unit file and leaving the rest
 * to systemctl. Both operations check the unit path and its folder before they change anything. On
 * the running system a change to the file is followed by daemon-reload, so that the manager sees
 * it; below another root systemctl is given --root and works on the files there.
 */
#include "platform/servicectl/systemd_unit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/fs/file_io.h"
#include "platform/servicectl/run_command.h"

namespace kest::servicectl {

namespace {

bool IsSystemRoot(const std::string& root) { return root.empty() || root == "/"; }

std::string UnitFolder(const std::string& root) {
  // Dropping a root of "/" avoids a doubled slash: "/" gives "/etc/systemd/system" and "/mnt"
  // gives "/mnt/etc/systemd/system".
  std::string folder = IsSystemRoot(root) ? std::string() : root;
  folder.append("/etc/systemd/system");
  return folder;
}

// Quoted for a unit's command line: C escapes inside the quotes, '%' and '$' doubled so that
// neither a specifier nor a variable is expanded.
bool QuoteForExec(const std::string& path, std::string& quoted) {
  if (path.empty() || path[0] != '/') return false;
  quoted.clear();
  quoted.push_back('"');
  for (const char c : path) {
    // A newline would end the ExecStart line early. The cast matters where char is signed: UTF-8
    // bytes from 0x80 up would otherwise be negative and be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (c == '\\' || c == '"') quoted += '\\';
    // The character is added here and again below, so /opt/a%b comes out as "/opt/a%%b".
    if (c == '%' || c == '$') quoted += c;
    quoted += c;
  }
  quoted += '"';
  return true;
}

int Systemctl(const std::string& root, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "systemctl");
  // Position 1 puts the option before the verb: systemctl --root=/mnt enable name.service.
  if (!IsSystemRoot(root)) arguments.insert(arguments.begin() + 1, std::string("--root=").append(root));
  return RunCommand(arguments);
}

bool Exists(const std::string& path) {
  // lstat does not follow links, so a link counts as existing even when its target is missing.
  struct stat info{};
  return lstat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info{};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderWritable(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

bool UnitText(const std::string& description, const std::string& programPath, std::string& text) {
  std::string exec;
  if (!QuoteForExec(programPath, exec)) return false;
  text.clear();
  text.append("[Unit]\nDescription=").append(description);
  text.append("\nWants=network-online.target\nAfter=network-online.target\n\n[Service]\nType=notify\nExecStart=");
  text.append(exec);
  text.append("\nTimeoutStopSec=60\n\n[Install]\nWantedBy=multi-user.target\n");
  return true;
}

std::string UnitFilePath(const std::string& root, const std::string& name) {
  std::string path = UnitFolder(root);
  path.append("/").append(name).append(".service");
  return path;
}

InstallResult InstallService(const std::string& root, const std::string& name, const std::string& programPath) {
  const std::string unitPath = UnitFilePath(root, name);
  if (Exists(unitPath)) return InstallResult::kAlreadyInstalled;
  if (!FolderWritable(UnitFolder(root))) return InstallResult::kNoManager;

  std::string text;
  if (!UnitText(name, programPath, text)) return InstallResult::kCreateFailed;
  if (!kest::fs::ReplaceFileAtomically(unitPath, text, 0644)) return InstallResult::kCreateFailed;
  if (IsSystemRoot(root)) Systemctl(root, {"daemon-reload"});
  if (Systemctl(root, {"enable", name + ".service"}) != 0) {
    // Taking the file away again lets a later attempt start afresh instead of ending in
    // kAlreadyInstalled.
    std::remove(unitPath.c_str());
    if (IsSystemRoot(root)) Systemctl(root, {"daemon-reload"});
    return InstallResult::kCreateFailed;
  }
  return InstallResult::kInstalled;
}

UninstallResult UninstallService(const std::string& root, const std::string& name) {
  const std::string unitPath = UnitFilePath(root, name);
  if (!Exists(unitPath)) return UninstallResult::kNotInstalled;
  if (!FolderWritable(UnitFolder(root))) return UninstallResult::kNoManager;
  // A unit masked by a link to /dev/null ends here, before anything is stopped or disabled.
  if (!IsRegularFile(unitPath)) return UninstallResult::kOpenFailed;

  // The stop is asked for and not waited on beyond what systemctl itself waits.
  if (IsSystemRoot(root)) Systemctl(root, {"stop", name + ".service"});
  // The results of stop and disable do not end the removal; the deletion of the file decides the
  // outcome.
  Systemctl(root, {"disable", name + ".service"});
  if (std::remove(unitPath.c_str()) != 0) return UninstallResult::kDeleteFailed;
  if (IsSystemRoot(root)) Systemctl(root, {"daemon-reload"});
  return UninstallResult::kRemoved;
}

}  // namespace kest::servicectl
