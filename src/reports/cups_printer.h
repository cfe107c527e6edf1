// Printing through CUPS, the print system of the machine, with libcups: the
// destination a port stands for, the state of a destination and a print job
// streamed to it. A destination is a CUPS name, "name" or "name/instance",
// or empty for the default destination.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/app.h"
#include "reports/copy_engine.h"

namespace reports::cups {

enum class Status {
  Ready,
  NoServer,       // no print server answers
  NoDestination,  // the server knows no such destination (or has no default)
  Rejecting,      // the destination does not accept jobs
  Stopped,        // the destination is stopped
};

// How a call waits for the print server. A connection not taken within
// `timeoutMs` fails. While the server is silent the call comes back about
// every quarter second to `waiting`, whose false gives up at once; after
// `timeoutMs` of silence it asks `stalled`, whose true waits as long again.
// Without `stalled` a server silent that long does not answer.
struct Wait {
  int timeoutMs;
  std::function<bool()> waiting;
  std::function<bool()> stalled;
};

// Asks the print server about the destination; NoServer when the wait gave
// up.
Status status(const std::string& destination, const Wait& wait);

// The destination a port of RP3PORT.dat stands for (docs/printing.md), with
// its state.
struct Destination {
  std::string name;
  Status status = Status::NoDestination;
};
// The port record's DEST when it is set, else a destination named like the
// port, else (for LPT1) the default destination. The print server is asked
// once a destination; no reachable server is an answer for them all.
Destination destinationOf(data::App& app, const std::string& port, const Wait& wait);

// What a job sends: the bytes as they are, or plain text that CUPS lays out
// on pages (broken at the form feeds) for whatever printer it drives.
enum class Format { Raw, Text };

// A print job, streamed as it is written. Nothing prints until finish().
class Job : public Sink {
 public:
  // Starts a job of `title` on the destination. For text, `widest` (print
  // columns) picks the pitch, so that lines as wide as a condensed report
  // print without wrapping. Every call of the job waits as `wait` says.
  // Nothing, with the reason in `error`, when the server refused the job or
  // the wait gave up.
  static std::unique_ptr<Job> start(const std::string& destination, const std::string& title,
                                    Format format, int widest, const Wait& wait,
                                    std::string& error);
  ~Job() override;
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // Text jobs convert the report's code page 437 characters to UTF-8.
  bool write(std::string_view bytes) override;
  // Ends the document; true when the server took the whole job and neither
  // refused nor ended it. A job not taken is cancelled.
  bool finish();
  // Takes the job back from the server, waiting for it no longer than the
  // job's timeout and asking nobody.
  void cancel();
  const std::string& error() const { return error_; }

 private:
  struct Impl;
  explicit Job(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace reports::cups
