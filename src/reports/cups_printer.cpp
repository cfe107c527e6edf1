#include "reports/cups_printer.h"

#include <cups/cups.h>
#include <strings.h>

#include <chrono>
#include <exception>
#include <utility>

#include "platform/cp437.h"

namespace reports::cups {

namespace {

using Clock = std::chrono::steady_clock;

// libcups comes back this often while the server is silent.
constexpr auto Poll = std::chrono::milliseconds(250);

const std::string NoAnswer = "the print server does not answer";

std::string lastError() {
  const char* text = cupsLastErrorString();
  return text == nullptr || *text == '\0' ? "the print server refused the job" : text;
}

// A connection of our own, whose every call waits for the server as the Wait
// says instead of the minute libcups would wait, or for ever.
class Connection {
 public:
  explicit Connection(const Wait& wait) : wait_(wait) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         wait_.timeoutMs, nullptr);
    if (http_ != nullptr) {
      httpSetTimeout(http_, std::chrono::duration<double>(Poll).count(), onSilence, this);
    }
  }
  ~Connection() { close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* http() const { return http_; }
  // One call of libcups, its silence counted afresh. What the hooks threw
  // (the user breaking off the program) is thrown on once libcups is out of
  // the call.
  template <class Call>
  auto call(Call f) {
    gaveUp_ = false;
    last_ = {};
    auto result = f();
    if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
    return result;
  }
  // True when the last call ended because the wait gave up.
  bool gaveUp() const { return gaveUp_; }
  // Why the last call failed.
  std::string why() const { return gaveUp_ ? NoAnswer : lastError(); }
  // True when the server answers a request, whatever it says.
  bool answers() {
    ippDelete(
        call([this] { return cupsDoRequest(http_, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"); }));
    return !gaveUp_;
  }
  void close() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

 private:
  static int onSilence(http_t*, void* self) {
    Connection& c = *static_cast<Connection*>(self);
    try {
      return c.waitOn() ? 1 : 0;
    } catch (...) {
      c.thrown_ = std::current_exception();
      c.gaveUp_ = true;
      return 0;
    }
  }
  // The server has been silent for a poll: true to wait on. Once given up, a
  // call that tries again gives up at once.
  bool waitOn() {
    // Polls closer together than two belong to one silence; a later one
    // starts another, the server having answered in between.
    if (Clock::now() - last_ > 2 * Poll) since_ = Clock::now() - Poll;
    bool on = !gaveUp_ && (!wait_.waiting || wait_.waiting());
    if (on && Clock::now() - since_ >= std::chrono::milliseconds(wait_.timeoutMs)) {
      on = wait_.stalled && wait_.stalled();
      since_ = Clock::now();
    }
    gaveUp_ = !on;
    last_ = Clock::now();
    return on;
  }

  Wait wait_;
  http_t* http_ = nullptr;
  bool gaveUp_ = false;
  std::exception_ptr thrown_;
  Clock::time_point since_;
  Clock::time_point last_;
};

// The destination by "name" or "name/instance"; the default one for "".
// The server must answer first: libcups looks for a name its server does not
// give on the network too, asking that server again over a connection of
// its own, which would wait a minute on a server that does not answer.
cups_dest_t* lookup(Connection& c, const std::string& destination) {
  if (!c.answers()) return nullptr;
  const std::size_t slash = destination.find('/');
  const std::string name = destination.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : destination.substr(slash + 1);
  return c.call([&] {
    return cupsGetNamedDest(c.http(), name.empty() ? nullptr : name.c_str(),
                            instance.empty() ? nullptr : instance.c_str());
  });
}

std::string option(const cups_dest_t* dest, const char* name) {
  const char* v = cupsGetOption(name, dest->num_options, dest->options);
  return v == nullptr ? "" : v;
}

// The path of the destination's URI, where its requests go.
std::string resource(const cups_dest_t* dest) {
  char scheme[32];
  char user[256];
  char host[256];
  char path[1024];
  int port = 0;
  const std::string uri = option(dest, "printer-uri-supported");
  if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user,
                      host, sizeof host, &port, path, sizeof path) < HTTP_URI_STATUS_OK) {
    return "/";
  }
  return path;
}

}  // namespace

Status status(const std::string& destination, const Wait& wait) {
  Connection c(wait);
  if (c.http() == nullptr) return Status::NoServer;
  cups_dest_t* dest = lookup(c, destination);
  if (dest == nullptr) {
    return c.gaveUp() || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
               ? Status::NoServer
               : Status::NoDestination;
  }
  Status s = Status::Ready;
  if (option(dest, "printer-state") == "5") {
    s = Status::Stopped;
  } else if (option(dest, "printer-is-accepting-jobs") == "false") {
    s = Status::Rejecting;
  }
  cupsFreeDests(1, dest);
  return s;
}

Destination destinationOf(data::App& app, const std::string& port, const Wait& wait) {
  app.POR.NAME = port;
  if (!port.empty() && app.RP3PORT.get(data::PortRecord::PORT_KEY) && !app.POR.DEST.blank()) {
    const std::string dest = app.POR.DEST.str();
    return {dest, status(dest, wait)};
  }
  Status named = Status::NoDestination;
  if (!port.empty()) {
    named = status(port, wait);
    if (named != Status::NoDestination && named != Status::NoServer) return {port, named};
  }
  if (strcasecmp(port.c_str(), "LPT1") != 0) return {};
  return {"", named == Status::NoServer ? named : status("", wait)};
}

struct Job::Impl {
  explicit Impl(const Wait& w) : wait(w), connection(w) {}
  Wait wait;
  Connection connection;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  int id = 0;
  Format format = Format::Raw;
  bool streaming = false;
  std::string utf8;

  // The body runs before the members are destroyed, so the destination data is freed while the
  // connection is still open.
  ~Impl() {
    if (info != nullptr) cupsFreeDestInfo(info);
    if (dest != nullptr) cupsFreeDests(1, dest);
  }
};

Job::Job(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Job::~Job() {
  if (impl_->streaming) cancel();
}

std::unique_ptr<Job> Job::start(const std::string& destination, const std::string& title,
                                Format format, int widest, const Wait& wait, std::string& error) {
  auto impl = std::make_unique<Impl>(wait);
  impl->format = format;
  Connection& c = impl->connection;
  http_t* http = c.http();
  if (http == nullptr) {
    error = NoAnswer;
    return nullptr;
  }
  impl->dest = lookup(c, destination);
  if (impl->dest == nullptr) {
    error = c.gaveUp() ? NoAnswer
                       : "no printer " + (destination.empty() ? std::string("set as the default")
                                                              : destination);
    return nullptr;
  }
  impl->info = c.call([&] { return cupsCopyDestInfo(http, impl->dest); });
  if (c.gaveUp()) {
    error = NoAnswer;
    return nullptr;
  }
  int count = 0;
  cups_option_t* options = nullptr;
  if (format == Format::Text) {
    // Pica up to 80 columns, elite up to 96, condensed beyond; never wrapped.
    count = cupsAddOption("cpi", widest <= 80 ? "10" : widest <= 96 ? "12" : "17", count, &options);
    count = cupsAddOption("wrap", "false", count, &options);
    if (widest > 96) {
      count = cupsAddOption("page-left", "18", count, &options);
      count = cupsAddOption("page-right", "18", count, &options);
    }
  }
  const ipp_status_t created = c.call([&] {
    return cupsCreateDestJob(http, impl->dest, impl->info, &impl->id, title.c_str(), count,
                             options);
  });
  cupsFreeOptions(count, options);
  if (created > IPP_STATUS_OK_CONFLICTING || impl->id == 0) {
    error = c.why();
    return nullptr;
  }
  const http_status_t started = c.call([&] {
    return cupsStartDestDocument(http, impl->dest, impl->info, impl->id, title.c_str(),
                                 format == Format::Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT, 0,
                                 nullptr, 1);
  });
  std::unique_ptr<Job> job(new Job(std::move(impl)));
  if (started != HTTP_STATUS_CONTINUE) {
    error = c.why();
    job->cancel();
    return nullptr;
  }
  job->impl_->streaming = true;
  return job;
}

bool Job::write(std::string_view bytes) {
  if (!impl_->streaming) return false;
  std::string_view out = bytes;
  if (impl_->format == Format::Text) {
    impl_->utf8 = platform::cp437::toUtf8(bytes);
    out = impl_->utf8;
  }
  Connection& c = impl_->connection;
  if (c.call([&] { return cupsWriteRequestData(c.http(), out.data(), out.size()); }) ==
      HTTP_STATUS_CONTINUE) {
    return true;
  }
  error_ = c.why();
  cancel();
  return false;
}

bool Job::finish() {
  if (!impl_->streaming) return false;
  impl_->streaming = false;
  Connection& c = impl_->connection;
  const std::string path = resource(impl_->dest);
  ipp_t* response = c.call([&] { return cupsGetResponse(c.http(), path.c_str()); });
  bool taken = false;
  if (response == nullptr) {
    error_ = c.why();
  } else if (ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
    error_ = lastError();
  } else {
    // The answer tells the job's state: a server may end it at once.
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const int s = state == nullptr ? IPP_JSTATE_PENDING : ippGetInteger(state, 0);
    taken = s != IPP_JSTATE_CANCELED && s != IPP_JSTATE_ABORTED;
    if (!taken) error_ = "the print server stopped the job";
  }
  ippDelete(response);
  if (!taken) cancel();
  return taken;
}

void Job::cancel() {
  impl_->streaming = false;
  // The connection may be in the middle of the document: it is dropped, and
  // the job is cancelled over a new one.
  impl_->connection.close();
  if (impl_->id == 0) return;
  Connection c(Wait{impl_->wait.timeoutMs, {}, {}});
  if (c.http() != nullptr)
    c.call([&] { return cupsCancelDestJob(c.http(), impl_->dest, impl_->id); });
}

}  // namespace reports::cups
