/*
 * Builds a path from a process-wide root, a type and an id, and reads that file whole through
 * QFile, which takes ":/" paths as compiled-in resources.
 */
#include "platform/resources/resource_bytes.h"

#include <QFile>
#include <QString>

#include <mutex>

namespace kest::res {
namespace {

std::mutex rootLock;
std::string& Root() {
  static std::string root = ":/kest";
  return root;
}

}  // namespace

void SetResourceRoot(std::string root) {
  std::lock_guard<std::mutex> guard(rootLock);
  Root() = std::move(root);
}

bool LoadResourceBytes(const std::string& type, int id, std::string& bytes) {
  bytes.clear();
  // Without a '/', type stays a single path component.
  if (type.empty() || type.find('/') != std::string::npos || id < 0) return false;
  std::string path;
  {
    // The lock covers only building the path, so a slow read does not hold up other callers.
    std::lock_guard<std::mutex> guard(rootLock);
    path = Root() + "/" + type + "/" + std::to_string(id);
  }
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  return true;
}

}  // namespace kest::res
