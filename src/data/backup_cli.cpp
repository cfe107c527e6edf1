#include "data/backup_cli.h"

#include <optional>

#include "data/records.h"

namespace data::backup {

namespace fs = std::filesystem;

namespace {

struct CommandLine {
  fs::path club = ".";
  std::optional<fs::path> to;
  std::vector<std::string> rest;
};

// --club and --to with their folders; the other words in `rest`. Nothing
// when an option lacks its folder.
std::optional<CommandLine> parse(const std::vector<std::string>& args, bool takesTo) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool club = args[i] == "--club", to = takesTo && args[i] == "--to";
    if (!club && !to) {
      c.rest.push_back(args[i]);
      continue;
    }
    if (++i == args.size() || args[i].empty()) return std::nullopt;
    (club ? c.club : c.to.emplace()) = args[i];
  }
  return c;
}

// Finishes a restore a kill interrupted, and keeps a restore from starting
// while the tool works.
bool entered(const fs::path& club, platform::DirectoryLock& lock, const char* tool,
             std::ostream& err) {
  try {
    enterClub(club, lock);
    return true;
  } catch (const std::exception& e) {
    err << tool << ": " << e.what() << '\n';
    return false;
  }
}

bool isClub(const fs::path& club, const char* tool, std::ostream& err) {
  std::error_code ec;
  if (fs::exists(club / PlayerRecord::FileName, ec)) return true;
  err << tool << ": " << club.string() << " holds no club (no " << PlayerRecord::FileName << ")\n";
  return false;
}

}  // namespace

int backupCommand(const std::vector<std::string>& args, Stamp now, std::ostream& out,
                  std::ostream& err) {
  const std::optional<CommandLine> c = parse(args, true);
  if (!c || !c->rest.empty()) {
    err << "usage: teeup-backup [--club DIRECTORY] [--to DIRECTORY]\n";
    return 2;
  }
  if (!isClub(c->club, "teeup-backup", err)) return 1;
  platform::DirectoryLock lock;
  if (!entered(c->club, lock, "teeup-backup", err)) return 1;
  const Result r = backupClub(c->club, c->to.value_or(c->club / DefaultFolder), now);
  (r.ok ? out : err) << (r.ok ? "" : "teeup-backup: ") << r.message << '\n';
  return r.ok ? 0 : 1;
}

int restoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> c = parse(args, false);
  if (!c || c->rest.size() != 1) {
    err << "usage: teeup-restore [--club DIRECTORY] BACKUP\n";
    if (c) {
      const std::vector<Backup> found = listBackups(c->club / DefaultFolder);
      if (!found.empty()) err << "backups in " << (c->club / DefaultFolder).string() << ":\n";
      for (const Backup& b : found)
        err << "  " << b.folder.filename().string() << "  " << shown(b.taken) << "  "
            << b.rowsOf(PlayerRecord::FileName) << " players, " << b.rowsOf(ScoreRecord::FileName)
            << " rounds\n";
    }
    return 2;
  }
  if (!isClub(c->club, "teeup-restore", err)) return 1;
  fs::path folder = c->rest.front();
  std::error_code ec;
  if (!fs::exists(folder / ListFile, ec) &&
      fs::exists(c->club / DefaultFolder / folder / ListFile, ec))
    folder = c->club / DefaultFolder / folder;
  platform::DirectoryLock lock;
  const Result r = restoreClub(c->club, folder, lock);
  (r.ok ? out : err) << (r.ok ? "" : "teeup-restore: ") << r.message << '\n';
  return r.ok ? 0 : 1;
}

}  // namespace data::backup
