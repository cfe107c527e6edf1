#include "data/filemgr.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "data/app.h"

namespace data {

const std::array<FileTableEntry, 12> fileTable = {{
    {"PLAYER", "PLAYER.dat", false},
    {"RESORTS", "RESORTS.dat", false},
    {"COURSES", "COURSES.dat", false},
    {"SCORES", "SCORES.dat", false},
    {"XX_temp", "XX_TEMP.dat", false},
    {"control", "CONTROL.dat", false},
    {"XX_rept", "XX_REPT.dat", false},
    {"XX_score", "XX_SCORE.dat", false},
    {"TPCOUHCP", "TPCOUHCP.dat", false},
    {"RP3TOKN", "RP3TOKN.dat", false},
    {"LDC_Help", "LDC_HELP.dat", true},
    {"PLAYCOND", "PLAYCOND.dat", true},
}};

std::string cfmErrorText(const std::string& label) {
  return "CFM ERROR: " + label + " is an " + "invalid label.  No " + "files were opened.";
}

std::string rebuildNoticeText(const std::string& label) {
  return "Rebuilding Key Files For " + label;
}

std::string fileErrorText(const FileError& e) {
  return "File Error: " + e.label + ": " + errorText(e.code);
}

namespace {
bool sameLabel(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}
}  // namespace

FileManager::FileManager(std::vector<RecordFileBase*> files) : files_(std::move(files)) {
  for (RecordFileBase* f : files_) {
    f->onRebuild([this](const RecordFileBase& file, bool starting) {
      if (notice) notice(starting ? rebuildNoticeText(labelOf(file)) : "");
    });
  }
}

FileManager::Registration* FileManager::find(const std::string& label) {
  for (auto& r : registered_)
    if (sameLabel(r.label, label)) return &r;
  return nullptr;
}

std::string FileManager::labelOf(const RecordFileBase& file) const {
  for (const auto& r : registered_)
    if (r.file == &file) return r.label;
  return file.label();
}

void FileManager::openUnder(RecordFileBase& file, bool create, const std::string& label) {
  try {
    if (!file.open(file.directory(), create))
      throw FileError(label, FileNotFoundErr, (file.directory() / file.fileName()).string());
  } catch (const FileError& e) {
    throw FileError(label, e.code, e.detail);
  }
}

std::size_t FileManager::indexOf(const RecordFileBase& file) const {
  return static_cast<std::size_t>(std::find(files_.begin(), files_.end(), &file) - files_.begin());
}

std::string FileManager::CFM_OPEN(RecordFileBase& file, const std::string& label, int action,
                                  int number, bool create) {
  if (action == 0) {
    if (find(label) == nullptr) registered_.push_back({label, &file, create, number});
    return {};
  }
  Registration* r = find(label);
  if (r == nullptr) return {};
  switch (action) {
    case 1:
      // Open again as it was: every procedure's booking of it stands.
      if (r->wasOpen && !file.isOpen()) {
        openUnder(file, r->create, label);
        if (r->savedPointer != 0) file.get(r->savedPointer);
      }
      break;
    case 2:
      r->wasOpen = file.isOpen();
      r->savedPointer = r->wasOpen ? file.pointer() : 0;
      r->savedRecords = r->wasOpen ? file.records() : 0;
      break;
    case 3:
      file.close();
      break;
    case 4:
      return file.fileName();
    default:
      break;
  }
  return {};
}

void FileManager::sortRegistered() {
  std::stable_sort(registered_.begin(), registered_.end(),
                   [](const Registration& a, const Registration& b) {
                     return strcasecmp(a.label.c_str(), b.label.c_str()) < 0;
                   });
}

int FileManager::CFM_INIT(const std::string&) {
  Frame f{nextHandle_++, {}};
  for (RecordFileBase* file : files_) f.open.push_back(file->isOpen());
  frames_.push_back(std::move(f));
  return frames_.back().handle;
}

void FileManager::CFM_EXIT(int handle) {
  auto it = std::find_if(frames_.begin(), frames_.end(),
                         [&](const Frame& f) { return f.handle == handle; });
  if (it == frames_.end()) return;
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (!it->open[i] && files_[i]->isOpen()) files_[i]->close();
  frames_.erase(it, frames_.end());
}

bool FileManager::CFM_CHECK(RecordFileBase& file, const std::string& label, int handle) {
  Registration* r = find(label);
  if (r == nullptr || r->file != &file) {
    if (message) message(cfmErrorText(label));
    return false;
  }
  if (file.isOpen()) return true;
  openUnder(file, r->create, label);
  // Booked to handle: procedures started after it find the file open.
  const std::size_t i = indexOf(file);
  for (auto& f : frames_)
    if (f.handle > handle && i < f.open.size()) f.open[i] = true;
  return true;
}

void FileManager::closeAll() {
  for (RecordFileBase* f : files_) f->close();
}

namespace {
// Carries out one action on the file of table row n; work records are skipped.
void tableAction(Files& files, int action, int n) {
  if (n < 1 || n > static_cast<int>(fileTable.size())) return;
  const FileTableEntry& row = fileTable[static_cast<std::size_t>(n - 1)];
  if (std::string_view(row.label).starts_with("XX")) return;
  if (RecordFileBase* f = files.byFileName(row.fileName))
    files.filemgr.CFM_OPEN(*f, row.label, action, n, row.create);
}

const char* tableLabel(const RecordFileBase& file) {
  for (const auto& row : fileTable)
    if (file.fileName() == row.fileName) return row.label;
  return nullptr;
}
}  // namespace

void registerFileTable(Files& files) {
  for (int n = 1; n <= static_cast<int>(fileTable.size()); ++n) tableAction(files, 0, n);
  files.filemgr.sortRegistered();
}

void C_FILMGR(App& app, int action, int file) {
  const auto window = app.GLO.HELPWINDOW;
  const auto keyword = app.GLO.HELPKEYWORD;
  app.GLO.HELPWINDOW = "CFM manager";
  app.GLO.HELPKEYWORD = "Internal";
  if (file == 0) app.filemgr.CFM_INIT("TEEUP");
  if (action == 0) {
    registerFileTable(app);
  } else {
    tableAction(app, action, file);
  }
  app.GLO.HELPWINDOW = window;
  app.GLO.HELPKEYWORD = keyword;
}

FileScope::FileScope(Files& files, const std::string& procName)
    : manager_(files.filemgr), handle_(files.filemgr.CFM_INIT(procName)) {}

FileScope::~FileScope() {
  manager_.CFM_EXIT(handle_);
}

bool FileScope::check(RecordFileBase& file, const std::string& label) {
  return manager_.CFM_CHECK(file, label, handle_);
}

bool FileScope::check(RecordFileBase& file) {
  const char* label = tableLabel(file);
  return manager_.CFM_CHECK(file, label != nullptr ? label : file.label(), handle_);
}

}  // namespace data
