// A CUPS scheduler of the test's own: its configuration, spool, logs and
// socket in a temporary directory, listening on that socket and on a free
// local port, never the machine's scheduler. The program is pointed at it
// with cupsSetServer for the test's life. A raw queue's device is a
// socket:// listener of the test, which keeps every byte it receives.
#pragma once

#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "support/files.h"

// Hands the test's own environment on to the spawned scheduler.
extern char** environ;

namespace testsupport {

// A socket bound to 127.0.0.1 at a port the system chose, given in `port`.
inline int loopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

// Accepts connections on 127.0.0.1 and keeps what they send.
class Listener {
 public:
  Listener() {
    fd_ = loopbackSocket(port_);
    ::listen(fd_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~Listener() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port() const { return port_; }

  // What came in, once `bytes` have arrived (or after the timeout).
  std::string received(std::size_t bytes, std::chrono::seconds timeout = std::chrono::seconds(30)) {
    std::unique_lock<std::mutex> lock(m_);
    // The lock is released while waiting, so serve() can append. On a timeout the caller gets
    // whatever came in, and a short print shows up as a mismatch instead of a hang.
    cv_.wait_for(lock, timeout, [&] { return data_.size() >= bytes; });
    return data_;
  }

 private:
  // Takes one connection at a time and appends them all to the same buffer, so successive jobs run
  // together in data_.
  void serve() {
    for (;;) {
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      char buf[4096];
      // Reads without the lock and takes it only to append, so received() is not blocked by a slow
      // sender. End of stream or an error ends the connection.
      for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) {
        std::lock_guard<std::mutex> lock(m_);
        data_.append(buf, static_cast<std::size_t>(n));
        cv_.notify_all();
      }
      ::close(c);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::string data_;
};

class PrivateCups {
 public:
  // The scheduler's program; nothing when CUPS is not installed.
  static std::optional<std::string> cupsd() {
    for (const char* p : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"})
      if (::access(p, X_OK) == 0) return p;
    return std::nullopt;
  }

  PrivateCups() {
    // mkdtemp writes the unique name over the X's, so it needs a writable buffer. It creates the
    // directory for its owner alone, hence the chmod below.
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairway-cups-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    // The backends run as the scheduler's user: they must reach the spool.
    ::chmod(dir_.c_str(), 0755);
    socket_ = (dir_ / "cups.sock").string();
    const std::string d = dir_.string();
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the scheduler reads it. The open policy lets send() do its admin requests without a
    // password.
    std::ofstream(dir_ / "cupsd.conf")
        << "Listen " << socket_ << "\nListen 127.0.0.1:" << freePort()
        << "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
           "DefaultAuthType None\nJobRetryInterval 1\n"
           "<Location />\n  Order allow,deny\n  Allow all\n"
           "</Location>\n<Policy default>\n  <Limit All>\n"
           "    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Everything written goes below the test's directory; the backends and data files are the
    // installed ones.
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << d << "\nRequestRoot " << d << "/spool\nCacheDir " << d
        << "/cache\nStateDir " << d << "/state\nTempDir " << d << "/tmp\nErrorLog " << d
        << "/error_log\nAccessLog " << d << "/access_log\nPageLog " << d
        << "/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
    std::filesystem::create_directories(dir_ / "tmp");
    const std::string conf = (dir_ / "cupsd.conf").string();
    const std::string files = (dir_ / "cups-files.conf").string();
    const std::string program = *cupsd();
    // With -f the scheduler stays in the foreground, so pid_ is the scheduler itself and the
    // destructor can signal it and wait for it.
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv),
                      environ) != 0) {
      // A failed spawn leaves the pid unspecified; zero tells the destructor there is no child to
      // signal.
      pid_ = 0;
    }
    cupsSetServer(socket_.c_str());
    // Up to 200 pauses of 50 ms, about ten seconds besides the connection attempts themselves.
    for (int i = 0; i < 200 && !up(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  ~PrivateCups() {
    cupsSetServer(nullptr);
    if (pid_ > 0) {
      ::kill(pid_, SIGCONT);
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool up() const {
    http_t* http = connect();
    if (http == nullptr) return false;
    httpClose(http);
    return true;
  }
  std::string log() const { return readFile(dir_ / "error_log"); }

  // A raw queue sending to the listener's port.
  bool addRawQueue(const std::string& name, int port) {
    ipp_t* req = request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    const std::string device = "socket://127.0.0.1:" + std::to_string(port);
    ippAddString(req, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
    ippAddBoolean(req, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(req, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    return send(req);
  }
  bool stop(const std::string& name) { return send(request(IPP_OP_PAUSE_PRINTER, name)); }
  bool start(const std::string& name) { return send(request(IPP_OP_RESUME_PRINTER, name)); }
  bool makeDefault(const std::string& name) { return send(request(IPP_OP_CUPS_SET_DEFAULT, name)); }
  // The scheduler stops dead, as a hung one does: its sockets still take
  // connections, and nothing answers.
  void freeze() const { ::kill(pid_, SIGSTOP); }
  void thaw() const { ::kill(pid_, SIGCONT); }

 private:
  http_t* connect() const {
    return httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000,
                        nullptr);
  }
  static ipp_t* request(ipp_op_t op, const std::string& name) {
    ipp_t* req = ippNewRequest(op);
    const std::string uri = "ipp://localhost/printers/" + name;
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    return req;
  }
  bool send(ipp_t* req) const {
    http_t* http = connect();
    if (http == nullptr) {
      ippDelete(req);
      return false;
    }
    ippDelete(cupsDoRequest(http, req, "/admin/"));
    httpClose(http);
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
  }
  // A port nothing listens on now.
  static int freePort() {
    int port = 0;
    ::close(loopbackSocket(port));
    return port;
  }

  std::filesystem::path dir_;
  std::string socket_;
  pid_t pid_ = 0;
};

}  // namespace testsupport
