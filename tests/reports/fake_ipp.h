// A print server of the test's own on 127.0.0.1, far smaller than a
// scheduler: it reads each IPP request over HTTP and answers every operation
// alike, with the one printer "fake" (idle, taking jobs) and job 7, in the
// status and job state the test sets for that operation, or not at all until
// the test releases it. cupsSetServer(server()) points the program at it.
#pragma once

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "reports/private_cups.h"

namespace testsupport {

class FakeIpp {
 public:
  struct Answer {
    ipp_status_t status = IPP_STATUS_OK;
    ipp_jstate_t jobState = IPP_JSTATE_PENDING;
    bool silent = false;  // no answer until release()
  };

  FakeIpp() {
    fd_ = loopbackSocket(port_);
    ::listen(fd_, 8);
    accepting_ = std::thread([this] { accept(); });
  }
  ~FakeIpp() {
    {
      std::lock_guard<std::mutex> lock(m_);
      closing_ = true;
      for (int c : clients_) ::shutdown(c, SHUT_RDWR);
    }
    cv_.notify_all();
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    accepting_.join();
    for (std::thread& t : serving_) t.join();
  }
  FakeIpp(const FakeIpp&) = delete;
  FakeIpp& operator=(const FakeIpp&) = delete;

  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }

  void answer(ipp_op_t op, Answer a) {
    std::lock_guard<std::mutex> lock(m_);
    answers_[op] = a;
  }
  // The silent operations are answered from now on.
  void release() {
    std::lock_guard<std::mutex> lock(m_);
    released_ = true;
    cv_.notify_all();
  }
  // The name the last job was created with.
  std::string jobName() {
    std::lock_guard<std::mutex> lock(m_);
    return jobName_;
  }
  // The operations received so far, in order.
  std::vector<ipp_op_t> operations() {
    std::lock_guard<std::mutex> lock(m_);
    return operations_;
  }
  // The data sent after the Send-Document request.
  std::string document() {
    std::lock_guard<std::mutex> lock(m_);
    return document_;
  }

 private:
  void accept() {
    for (;;) {
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      std::lock_guard<std::mutex> lock(m_);
      if (closing_) {
        ::close(c);
        return;
      }
      clients_.push_back(c);
      serving_.emplace_back([this, c] {
        serve(c);
        std::lock_guard<std::mutex> done(m_);
        clients_.erase(std::find(clients_.begin(), clients_.end(), c));
        ::close(c);
      });
    }
  }

  // The buffered bytes of one connection.
  struct Stream {
    int fd;
    std::string in;
    bool need(std::size_t n) {
      char buf[8192];
      while (in.size() < n) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got <= 0) return false;
        in.append(buf, static_cast<std::size_t>(got));
      }
      return true;
    }
    bool until(const std::string& end, std::string& out) {
      std::size_t at;
      while ((at = in.find(end)) == std::string::npos) {
        if (!need(in.size() + 1)) return false;
      }
      out = in.substr(0, at);
      in.erase(0, at + end.size());
      return true;
    }
    bool take(std::size_t n, std::string& out) {
      if (!need(n)) return false;
      out += in.substr(0, n);
      in.erase(0, n);
      return true;
    }
  };

  static std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  }

  // One HTTP request after another: its body, chunked or with a length.
  void serve(int fd) {
    Stream s{fd, {}};
    for (std::string head; s.until("\r\n\r\n", head);) {
      const std::string h = lower(head);
      if (h.find("expect: 100-continue") != std::string::npos)
        send(fd, "HTTP/1.1 100 Continue\r\n\r\n");
      std::string body;
      if (h.find("transfer-encoding: chunked") != std::string::npos) {
        for (std::string size, crlf; s.until("\r\n", size);) {
          const std::size_t n = std::stoul(size, nullptr, 16);
          if (!s.take(n, body) || !s.until("\r\n", crlf)) return;
          if (n == 0) break;
        }
      } else {
        const std::size_t at = h.find("content-length:");
        if (at == std::string::npos || !s.take(std::stoul(h.substr(at + 15)), body)) return;
      }
      if (!respond(fd, body)) return;
    }
  }

  struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
  };
  static ssize_t read(void* self, ipp_uchar_t* buffer, std::size_t n) {
    Reader& r = *static_cast<Reader*>(self);
    n = std::min(n, r.bytes.size() - r.at);
    std::memcpy(buffer, r.bytes.data() + r.at, n);
    r.at += n;
    return static_cast<ssize_t>(n);
  }
  static ssize_t write(void* out, ipp_uchar_t* buffer, std::size_t n) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(buffer), n);
    return static_cast<ssize_t>(n);
  }

  bool respond(int fd, const std::string& body) {
    ipp_t* request = ippNew();
    Reader r{body};
    ippReadIO(&r, read, 1, nullptr, request);
    const ipp_op_t op = ippGetOperation(request);
    const int id = ippGetRequestId(request);
    ipp_attribute_t* name = ippFindAttribute(request, "job-name", IPP_TAG_NAME);
    const std::string jobName = name != nullptr ? ippGetString(name, 0, nullptr) : "";
    ippDelete(request);
    Answer a;
    {
      std::unique_lock<std::mutex> lock(m_);
      operations_.push_back(op);
      if (op == IPP_OP_SEND_DOCUMENT) document_ = body.substr(r.at);
      if (op == IPP_OP_CREATE_JOB) jobName_ = jobName;
      if (answers_.count(op) != 0) a = answers_[op];
      cv_.notify_all();
    }
    if (a.silent && !waitForRelease(fd)) return false;

    ipp_t* response = ippNew();
    ippSetVersion(response, 2, 0);
    ippSetStatusCode(response, a.status);
    ippSetRequestId(response, id);
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr,
                 "utf-8");
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language",
                 nullptr, "en");
    const std::string uri = "ipp://" + server() + "/printers/fake";
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "fake");
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                 uri.c_str());
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddSeparator(response);
    ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7);
    ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", a.jobState);
    std::string out;
    ippWriteIO(&out, write, 1, nullptr, response);
    ippDelete(response);
    return send(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                        std::to_string(out.size()) + "\r\n\r\n" + out);
  }

  // Holds the answer back until release(); false when the client left first.
  bool waitForRelease(int fd) {
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m_);
        if (cv_.wait_for(lock, std::chrono::milliseconds(20),
                         [&] { return released_ || closing_; }))
          return !closing_;
      }
      pollfd p{fd, POLLIN, 0};
      char c;
      if (::poll(&p, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_PEEK) <= 0) return false;
    }
  }

  static bool send(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  }

  int fd_ = -1;
  int port_ = 0;
  std::thread accepting_;
  std::vector<std::thread> serving_;
  std::vector<int> clients_;
  std::mutex m_;
  std::condition_variable cv_;
  std::map<ipp_op_t, Answer> answers_;
  std::vector<ipp_op_t> operations_;
  std::string jobName_;
  std::string document_;
  bool released_ = false;
  bool closing_ = false;
};

}  // namespace testsupport
