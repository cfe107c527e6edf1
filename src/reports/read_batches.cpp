#include "reports/read_batches.h"

namespace reports {

void ReadBatches::ready() {
  if (spent()) end();
  if (!open_) begin();
}

void ReadBatches::end() {
  if (!open_) return;
  app_.club().rollback();  // it only read
  open_ = false;
}

bool ReadBatches::spent() const {
  return open_ && (players_ >= BatchPlayers || app_.con.nowMs() - startedMs_ >= BatchMs);
}

void ReadBatches::begin() {
  for (;;) {
    try {
      app_.club().beginRead();
      break;
    } catch (const data::FileError& busy) {
      if (busy.code != data::FileLockedErr || !data::answerBusy(app_, busy)) throw;
    }
  }
  open_ = true;
  players_ = 0;
  startedMs_ = app_.con.nowMs();
}

}  // namespace reports
