#include "data/files.h"

#include <utility>

namespace data {

Files::Files(std::filesystem::path clubDir) : dir_(std::move(clubDir)) {
  for (RecordFileBase* f : all()) f->setDirectory(dir_);
  registerFileTable(*this);
}

std::vector<RecordFileBase*> Files::all() {
  return {&PLAYER,  &RESORTS,  &COURSES, &SCORES,  &CONTROL, &TPCOUHCP,
          &RP3TOKN, &LDC_HELP, &RP3CNFG, &RP3PNTR, &RP3PORT};
}

RecordFileBase* Files::byFileName(std::string_view fileName) {
  for (RecordFileBase* f : all())
    if (f->fileName() == fileName) return f;
  return nullptr;
}

}  // namespace data
