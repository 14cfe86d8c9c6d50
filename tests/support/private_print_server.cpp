/*
 * Runs a cupsd process that belongs to one object. Start picks a port, writes the whole
 * configuration into the temporary folder, forks cupsd on it and polls the port until a connection
 * succeeds. The configuration is written only there, so raw queues have to be added earlier. pid_
 * ties Start to the destructor: while it is positive there is a child to stop and reap, and it is
 * -1 once the child is known to be gone.
 */
#include "tests/support/private_print_server.h"

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/print_server_env.h"

namespace kest::test {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";

// Two label sizes: 4 x 6 in and 100 x 150 mm.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"KESTTEST.PPD\"\n"
    "*Manufacturer: \"Kest\"\n"
    "*Product: \"(Kest Test)\"\n"
    "*ModelName: \"Kest Test\"\n"
    "*ShortNickName: \"Kest Test\"\n"
    "*NickName: \"Kest Test\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*OpenUI *PageSize/Media Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: w288h432\n"
    "*PageSize w288h432/4 x 6 in: \"<</PageSize[288 432]>>setpagedevice\"\n"
    "*PageSize w283h425/100 x 150 mm: \"<</PageSize[283 425]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion/Media Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: w288h432\n"
    "*PageRegion w288h432/4 x 6 in: \"<</PageSize[288 432]>>setpagedevice\"\n"
    "*PageRegion w283h425/100 x 150 mm: \"<</PageSize[283 425]>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: w288h432\n"
    "*ImageableArea w288h432/4 x 6 in: \"0 0 288 432\"\n"
    "*ImageableArea w283h425/100 x 150 mm: \"0 0 283 425\"\n"
    "*DefaultPaperDimension: w288h432\n"
    "*PaperDimension w288h432/4 x 6 in: \"288 432\"\n"
    "*PaperDimension w283h425/100 x 150 mm: \"283 425\"\n";

// Tries one TCP connection to the loopback address; success shows that something listens on the
// port, and the connection is closed at once.
bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

}  // namespace

bool PrivatePrintServer::Installed() { return access(kCupsd, X_OK) == 0; }

void PrivatePrintServer::AddRawQueue(const std::string& name, const std::string& deviceUri) {
  rawQueues_.emplace_back(name, deviceUri);
}

bool PrivatePrintServer::Start(std::string& whyNot) {
  port_ = ClosedLocalPort();
  const std::string root = dir_.path();
  for (const char* sub : {"conf/ppd", "cache", "state", "spool", "tmp", "log"})
    std::filesystem::create_directories(root + "/" + sub);
  // cupsd refuses to run its helpers as root; as root it falls back to its own user.
  std::string identity;
  if (geteuid() != 0) {
    const passwd* user = getpwuid(geteuid());
    const group* grp = getgrgid(getegid());
    // If the user or group has no name entry, identity stays empty and cupsd keeps its defaults.
    if (user && grp)
      identity = std::string("User ") + user->pw_name + "\nGroup " + grp->gr_name + "\nSystemGroup " + grp->gr_name + "\n";
  }
  dir_.Write("conf/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                    "\nServerName 127.0.0.1\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                                    "DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
  dir_.Write("conf/cups-files.conf",
             "ServerRoot " + root + "/conf\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nRequestRoot " +
                 root + "/spool\nTempDir " + root + "/tmp\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
                 "/log/access_log\nPageLog " + root + "/log/page_log\n" + identity + "Sandboxing Relaxed\n");
  std::string printers = std::string("<Printer ") + kPrinter + ">\nInfo Kest test printer\nDeviceURI " + kDeviceUri +
                         "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n";
  // Raw queues get an entry here but no PPD file, which is what leaves them without a driver.
  for (const auto& [name, uri] : rawQueues_)
    printers += "<Printer " + name + ">\nDeviceURI " + uri + "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n";
  dir_.Write("conf/printers.conf", printers);
  // cupsd finds a queue's driver description by the queue name, so the file has to be called after
  // kPrinter.
  dir_.Write(std::string("conf/ppd/") + kPrinter + ".ppd", kPpd);
  for (const char* file : {"conf/cupsd.conf", "conf/cups-files.conf", "conf/printers.conf"})
    chmod(dir_.File(file).c_str(), 0640);
  // Other users must be able to pass through the root folder, because cupsd's helpers run under
  // another account when the test runs as root.
  chmod(root.c_str(), 0755);

  pid_ = fork();
  if (pid_ == 0) {
    const std::string conf = root + "/conf/cupsd.conf";
    const std::string files = root + "/conf/cups-files.conf";
    // -f keeps cupsd in the foreground, so pid_ stays the process id of the server itself and can
    // be signalled and waited for.
    execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit ends the child without running the exit handlers or
    // flushing the stream buffers copied from the test process.
    _exit(127);
  }
  if (pid_ < 0) {
    whyNot = "fork failed";
    return false;
  }
  // 200 rounds with a 50 ms pause give cupsd about ten seconds.
  for (int i = 0; i < 200; ++i) {
    if (Accepts(port_)) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has been reaped here, so the destructor must not signal this number, which the
      // system may give to another process.
      pid_ = -1;
      whyNot = "cupsd exited at start: " + dir_.Read("log/error_log");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // cupsd may still be running at this point; pid_ is kept so that the destructor ends it.
  whyNot = "cupsd did not start listening: " + dir_.Read("log/error_log");
  return false;
}

// Asks cupsd to stop, and kills it if it does not. The members are destroyed after this body, so
// dir_ outlives the server that uses its files.
PrivatePrintServer::~PrivatePrintServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // waitpid returns 0 only while the child still runs. If the loop above already reaped it, the
  // result is -1 and nothing is killed.
  if (waitpid(pid_, &status, WNOHANG) == 0) {  // still there after five seconds
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
}

}  // namespace kest::test
