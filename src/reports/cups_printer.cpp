/*
 * Tells the state of a CUPS destination and sends one document to it as a print job. Job::start
 * connects, finds the destination, creates the job and opens its document; write sends the bytes
 * and finish closes the document. The streaming flag is set only between a successful start and
 * the finish or cancel, and outside that span write and finish return false. A job destroyed while
 * still streaming is cancelled.
 */
#include "reports/cups_printer.h"

#include <cups/cups.h>

#include "platform/cp437.h"

namespace reports::cups {

namespace {

// A connection of our own, so that a server that does not answer costs a
// few seconds, not the default minute.
constexpr int ConnectMs = 5000;

// Connects on construction and closes on destruction; http is null if no server answered. Copying
// is disabled because two owners would close the same connection twice.
struct Connection {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              ConnectMs, nullptr);
  ~Connection() {
    if (http != nullptr) httpClose(http);
  }
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
};

// The destination by "name" or "name/instance"; the default one for "".
cups_dest_t* lookup(http_t* http, const std::string& destination) {
  // The caller owns the result and releases it with cupsFreeDests.
  if (destination.empty()) return cupsGetNamedDest(http, nullptr, nullptr);
  const std::size_t slash = destination.find('/');
  const std::string name = destination.substr(0, slash);
  // For "laser/draft" the name is "laser" and the instance "draft"; without a slash the instance
  // is passed as null.
  const std::string instance = slash == std::string::npos ? "" : destination.substr(slash + 1);
  return cupsGetNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str());
}

std::string option(const cups_dest_t* dest, const char* name) {
  const char* v = cupsGetOption(name, dest->num_options, dest->options);
  return v == nullptr ? "" : v;
}

std::string lastError() {
  const char* text = cupsLastErrorString();
  return text == nullptr || *text == '\0' ? "the print server refused the job" : text;
}

}  // namespace

Status status(const std::string& destination) {
  Connection c;
  if (c.http == nullptr) return Status::NoServer;
  cups_dest_t* dest = lookup(c.http, destination);
  if (dest == nullptr) {
    // A null destination alone does not say whether the printer is unknown or the server is away,
    // so the last CUPS error decides.
    return cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? Status::NoServer
                                                                   : Status::NoDestination;
  }
  Status s = Status::Ready;
  // In IPP, printer state 5 is stopped. It is tested first, so a printer that is both stopped and
  // rejecting jobs reports Stopped.
  if (option(dest, "printer-state") == "5") {
    s = Status::Stopped;
  } else if (option(dest, "printer-is-accepting-jobs") == "false") {
    s = Status::Rejecting;
  }
  cupsFreeDests(1, dest);
  return s;
}

struct Job::Impl {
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
                                Format format, int widest, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->format = format;
  http_t* http = impl->connection.http;
  if (http == nullptr) {
    error = "no print server answers";
    return nullptr;
  }
  impl->dest = lookup(http, destination);
  if (impl->dest == nullptr) {
    error = "no printer " + (destination.empty() ? std::string("set as the default") : destination);
    return nullptr;
  }
  impl->info = cupsCopyDestInfo(http, impl->dest);
  int count = 0;
  cups_option_t* options = nullptr;
  if (format == Format::Text) {
    // Pica up to 80 columns, elite up to 96, condensed beyond; never wrapped.
    count = cupsAddOption("cpi", widest <= 80 ? "10" : widest <= 96 ? "12" : "17", count, &options);
    count = cupsAddOption("wrap", "false", count, &options);
    // The margins are in points, 72 to the inch, so 18 leaves a quarter inch on each side. On
    // paper 8.5 inches wide that gives 8 inches, or 136 columns at 17 to the inch.
    if (widest > 96) {
      count = cupsAddOption("page-left", "18", count, &options);
      count = cupsAddOption("page-right", "18", count, &options);
    }
  }
  const ipp_status_t created =
      cupsCreateDestJob(http, impl->dest, impl->info, &impl->id, title.c_str(), count, options);
  // Freed before the result is tested, so the failing path releases them too.
  cupsFreeOptions(count, options);
  if (created > IPP_STATUS_OK_CONFLICTING || impl->id == 0) {
    error = lastError();
    return nullptr;
  }
  const http_status_t started = cupsStartDestDocument(
      http, impl->dest, impl->info, impl->id, title.c_str(),
      format == Format::Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT, 0, nullptr, 1);
  // The Job takes over the Impl before the start is checked, because a failure from here on leaves
  // a created job that cancel() has to remove.
  std::unique_ptr<Job> job(new Job(std::move(impl)));
  if (started != HTTP_STATUS_CONTINUE) {
    error = lastError();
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
    // Held in the Impl because `out` is only a view and the text must last until it is sent. Raw
    // bytes go out unchanged.
    impl_->utf8 = platform::cp437::toUtf8(bytes);
    out = impl_->utf8;
  }
  if (cupsWriteRequestData(impl_->connection.http, out.data(), out.size()) ==
      HTTP_STATUS_CONTINUE) {
    return true;
  }
  // Taken before cancel(), whose own CUPS calls can replace the last error.
  error_ = lastError();
  cancel();
  return false;
}

bool Job::finish() {
  if (!impl_->streaming) return false;
  // Cleared before the result is known, so the destructor does not cancel a document that has been
  // closed, even if closing it failed.
  impl_->streaming = false;
  const ipp_status_t done =
      cupsFinishDestDocument(impl_->connection.http, impl_->dest, impl_->info);
  if (done <= IPP_STATUS_OK_CONFLICTING) return true;
  error_ = lastError();
  return false;
}

void Job::cancel() {
  impl_->streaming = false;
  // The connection may be in the middle of the document: it is dropped, and
  // the job is cancelled over a new one.
  if (impl_->connection.http != nullptr) {
    httpClose(impl_->connection.http);
    impl_->connection.http = nullptr;
  }
  Connection c;
  // An id of 0 means no job was created, so there is nothing to cancel.
  if (c.http != nullptr && impl_->id != 0) cupsCancelDestJob(c.http, impl_->dest, impl_->id);
}

}  // namespace reports::cups
