#include "data/files.h"

#include <utility>

namespace data {

Files::Files(std::filesystem::path clubDir)
    : dir_(std::move(clubDir)), club_(std::make_shared<Connection>(dir_ / AnchorFile, "TEEUP")) {
  for (RecordFileBase* f : all()) f->setDirectory(dir_);
  shareClub();
  registerFileTable(*this);
}

void Files::shareClub() {
  for (RecordFileBase* f :
       std::initializer_list<RecordFileBase*>{&PLAYER, &RESORTS, &COURSES, &SCORES, &PLAYCOND}) {
    f->share(club_);
    club_->expect(dir_ / f->fileName(), f->label());
  }
}

void Files::reconnect() {
  filemgr.closeAll();
  club_ = std::make_shared<Connection>(dir_ / AnchorFile, "TEEUP");
  shareClub();
}

void Files::releaseReads() {
  for (RecordFileBase* f : all()) f->releaseRead();
}

std::vector<RecordFileBase*> Files::all() {
  return {&PLAYER,  &RESORTS,  &COURSES,  &SCORES,  &CONTROL, &TPCOUHCP,
          &RP3TOKN, &LDC_HELP, &PLAYCOND, &RP3CNFG, &RP3PNTR, &RP3PORT};
}

RecordFileBase* Files::byFileName(std::string_view fileName) {
  for (RecordFileBase* f : all())
    if (f->fileName() == fileName) return f;
  return nullptr;
}

}  // namespace data
