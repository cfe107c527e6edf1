// Reading many players in batches, each inside one read transaction of the
// club's files, so that a player costs no locking of his own. A batch ends
// after BatchPlayers players or BatchMs, and the files are free until the
// next begins: another copy's save waits no longer than that.
#pragma once

#include <cstdint>

#include "data/app.h"

namespace reports {

class ReadBatches {
 public:
  static constexpr int BatchPlayers = 500;
  static constexpr std::int64_t BatchMs = 50;

  explicit ReadBatches(data::App& app) : app_(app) {}
  ~ReadBatches() { end(); }
  ReadBatches(const ReadBatches&) = delete;
  ReadBatches& operator=(const ReadBatches&) = delete;

  // Before each player: a batch that is spent ends, and one begins when
  // none runs (ready()), and the player counts in it (read()). A busy file
  // gets the File In Use box first.
  void next() {
    ready();
    read();
  }
  void ready();
  void read() { ++players_; }
  // Ends the batch that runs, if one does: before a write, which a read
  // transaction would keep waiting.
  void end();
  // True while a batch runs.
  bool running() const { return open_; }
  // True when the batch that runs is full or old.
  bool spent() const;

 private:
  void begin();

  data::App& app_;
  bool open_ = false;
  int players_ = 0;
  std::int64_t startedMs_ = 0;
};

}  // namespace reports
