#include "data/store.h"

#include <sqlite3.h>
#include <strings.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/cp437.h"

namespace data {

std::string errorText(int code) {
  switch (code) {
    case NoError:
      return "";
    case FileNotFoundErr:
      return "FILE NOT FOUND";
    case AccessDeniedErr:
      return "ACCESS DENIED";
    case EntryNotFoundErr:
      return "ENTRY NOT FOUND";
    case RecordNotAvailableErr:
      return "RECORD NOT AVAILABLE";
    case RecordNotFoundErr:
      return "RECORD NOT FOUND";
    case DuplicateKeyErr:
      return "CREATES DUPLICATE KEY";
    case InvalidFileErr:
      return "INVALID RECORD FILE";
    case DamagedFileErr:
      return "RECORD FILE DAMAGED";
    case DiskErr:
      return "DISK ERROR";
    case DiskFullErr:
      return "DISK FULL";
    case FileLockedErr:
      return "FILE IS LOCKED";
    default:
      return "ERROR " + std::to_string(code);
  }
}

namespace {
std::string gVfs;
}  // namespace

void useVfs(std::string name) {
  gVfs = std::move(name);
}

const std::string& vfsInUse() {
  return gVfs;
}

FileError::FileError(std::string l, int c, std::string d)
    : std::runtime_error(l + ": " + errorText(c) + (d.empty() ? "" : " (" + d + ")")),
      label(std::move(l)),
      code(c),
      detail(std::move(d)) {}

std::int64_t Row::integer(int col) const {
  return sqlite3_column_int64(st_, col);
}

double Row::real(int col) const {
  return sqlite3_column_double(st_, col);
}

std::string Row::text(int col) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
  if (p == nullptr) return {};
  return platform::cp437::fromUtf8({p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col))});
}

namespace detail {

std::string ident(const std::string& name) {
  return '"' + name + '"';
}

void setText(Value& v, std::string_view chars) {
  std::size_t n = chars.size();
  while (n > 0 && (chars[n - 1] == ' ' || chars[n - 1] == '\0')) --n;
  v.text = platform::cp437::toUtf8(chars.substr(0, n));
}

void ImageWriter::decimal(std::int64_t units, int size) {
  std::vector<std::uint8_t> nibbles(static_cast<std::size_t>(2 * size), 0);
  nibbles[0] = units < 0 ? 0xD : 0x0;
  std::uint64_t magnitude = static_cast<std::uint64_t>(units < 0 ? -units : units);
  for (std::size_t i = nibbles.size() - 1; i >= 1; --i) {
    nibbles[i] = static_cast<std::uint8_t>(magnitude % 10);
    magnitude /= 10;
  }
  for (std::size_t i = 0; i < nibbles.size(); i += 2)
    out += static_cast<char>((nibbles[i] << 4) | nibbles[i + 1]);
}

}  // namespace detail

namespace {

int codeOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR:
      return InvalidFileErr;
    case SQLITE_CORRUPT:
      return DamagedFileErr;
    case SQLITE_FULL:
      return DiskFullErr;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FileLockedErr;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return AccessDeniedErr;
    default:
      return DiskErr;
  }
}

const char* columnType(const FieldInfo& f) {
  switch (f.type) {
    case FieldType::Real:
      return "REAL";
    case FieldType::Decimal:
      return f.places > 0 ? "REAL" : "INTEGER";
    case FieldType::String:
      return "TEXT";
    default:
      return "INTEGER";
  }
}

bool isText(const FieldInfo& f) {
  return f.type == FieldType::String;
}
bool isReal(const FieldInfo& f) {
  return std::string_view(columnType(f)) == "REAL";
}
bool sameName(const char* a, const std::string& b) {
  return a != nullptr && strcasecmp(a, b.c_str()) == 0;
}

struct StmtDeleter {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtDeleter>;
using detail::ident;

// Resets a statement when a one-shot use of it ends, so that no statement
// keeps a transaction open behind the caller's back.
struct ResetOnExit {
  sqlite3_stmt* st;
  ~ResetOnExit() { sqlite3_reset(st); }
};

void bind(sqlite3_stmt* st, int index, const Value& v) {
  switch (v.kind) {
    case Value::Kind::Integer:
      sqlite3_bind_int64(st, index, v.integer);
      break;
    case Value::Kind::Real:
      sqlite3_bind_double(st, index, v.real);
      break;
    default:
      sqlite3_bind_text(st, index, v.text.data(), static_cast<int>(v.text.size()),
                        SQLITE_TRANSIENT);
  }
}

}  // namespace

// --- connection -------------------------------------------------------------

Connection::Connection(std::filesystem::path anchor, std::string name)
    : anchor_(std::move(anchor)), name_(std::move(name)) {}

Connection::~Connection() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

sqlite3* Connection::handle() {
  if (db_ != nullptr) return db_;
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(anchor_.c_str(), &db, flags, gVfs.empty() ? nullptr : gVfs.c_str());
  if (rc != SQLITE_OK) {
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw FileError(name_, codeOf(rc), detail);
  }
  db_ = db;
  sqlite3_busy_timeout(db_, BusyTimeoutMs);
  return db_;
}

// A file that was busy when the connection opened is attached at the next
// use outside a transaction.
sqlite3* Connection::db() {
  handle();
  if (!expectedAttached_ && depth_ == 0) {
    std::error_code ec;
    for (const auto& [path, schema] : expected_)
      if (std::filesystem::exists(path, ec)) attach(path, schema);
    expectedAttached_ = true;
  }
  return db_;
}

void Connection::expect(std::filesystem::path path, std::string schema) {
  expected_.emplace_back(std::move(path), std::move(schema));
}

void Connection::exec(const std::string& sql, const std::string& label) {
  int rc = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw FileError(label, codeOf(rc), sqlite3_errmsg(db_));
}

namespace {
using Attached = std::vector<std::pair<std::filesystem::path, std::string>>;
Attached::iterator attachedAs(Attached& attached, const std::string& schema) {
  return std::find_if(attached.begin(), attached.end(),
                      [&](const auto& a) { return a.second == schema; });
}
}  // namespace

void Connection::attach(const std::filesystem::path& path, const std::string& schema) {
  sqlite3* conn = handle();
  if (attachedAs(attached_, schema) != attached_.end()) return;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(conn, "ATTACH DATABASE ?1 AS ?2", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) throw FileError(schema, codeOf(rc), sqlite3_errmsg(db_));
  attached_.emplace_back(path, schema);
  configure(schema);
}

// A rollback journal and a full sync on every commit: a write reported done
// is on the disk, a crash in the middle of one leaves the records as they
// were, and a commit over several files is all or none. Locking stays
// normal, so that other programs can use the files too. Set once, where the
// file joins the connection: never inside a transaction.
void Connection::configure(const std::string& schema) {
  const std::string& label = schema == "main" ? name_ : schema;
  exec("PRAGMA " + ident(schema) + ".journal_mode=DELETE", label);
  exec("PRAGMA " + ident(schema) + ".synchronous=FULL", label);
}

void Connection::detach(const std::string& schema) {
  auto it = attachedAs(attached_, schema);
  if (it == attached_.end()) return;
  releaseReads();
  sqlite3_exec(db_, ("DETACH DATABASE " + ident(schema)).c_str(), nullptr, nullptr, nullptr);
  attached_.erase(it);
}

void Connection::join(RecordFileBase& file) {
  if (std::find(files_.begin(), files_.end(), &file) == files_.end()) files_.push_back(&file);
}

void Connection::leave(RecordFileBase& file) {
  files_.erase(std::remove(files_.begin(), files_.end(), &file), files_.end());
}

void Connection::writing(const std::string& label) {
  if (writer_.empty()) writer_ = label;
}

void Connection::releaseReads() {
  for (RecordFileBase* f : files_) f->releaseRead();
}

void Connection::begin() {
  if (depth_ > 0) {
    exec("SAVEPOINT level" + std::to_string(depth_), name_);
  } else {
    const int rc = sqlite3_exec(db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string detail = sqlite3_errmsg(db_);
      throw FileError((rc & 0xFF) == SQLITE_BUSY ? busyLabel() : name_, codeOf(rc), detail);
    }
  }
  ++depth_;
}

void Connection::beginRead() {
  if (depth_ > 0) {
    begin();
    return;
  }
  db();
  exec("BEGIN", name_);
  // Reading a file's schema takes its read lock now rather than at its first
  // record, in the order of the files, the order a commit locks them in.
  for (const auto& [path, schema] : attached_) {
    const int rc =
        sqlite3_exec(db_, ("SELECT 1 FROM " + ident(schema) + ".sqlite_master LIMIT 1").c_str(),
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string detail = sqlite3_errmsg(db_);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw FileError(schema, codeOf(rc), detail);
    }
  }
  ++depth_;
}

// Each file is tried on a connection of its own that takes no time to wait;
// closing it gives its lock back at once.
std::string Connection::busyLabel() const {
  for (const auto& [path, schema] : attached_) {
    sqlite3* probe = nullptr;
    const bool busy =
        sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READWRITE,
                        gVfs.empty() ? nullptr : gVfs.c_str()) == SQLITE_OK &&
        (sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xFF) == SQLITE_BUSY;
    sqlite3_close_v2(probe);
    if (busy) return schema;
  }
  return name_;
}

void Connection::commit() {
  releaseReads();
  exec(depth_ == 1 ? "COMMIT" : "RELEASE level" + std::to_string(depth_ - 1), reportedLabel());
  if (--depth_ == 0) writer_.clear();
}

void Connection::rollback() noexcept {
  if (depth_ == 0) return;
  releaseReads();
  --depth_;
  const std::string sql = depth_ == 0 ? "ROLLBACK"
                                      : "ROLLBACK TO level" + std::to_string(depth_) +
                                            "; RELEASE level" + std::to_string(depth_);
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (depth_ == 0) writer_.clear();
}

// Where a sequence stands: not set; at both ends (after setFirst); before the
// first or after the last record; before a key value (set, setAt); on a record
// that was read or passed.
enum class Pos { None, Ends, Start, End, Before, On };

struct RecordFileBase::Impl {
  Impl(RecordFileBase& s, const char* l, const char* f, const std::vector<FieldInfo>& lay,
       const std::vector<KeyDef>& k)
      : self(s), label(l), fileName(f), layout(lay), keys(k) {
    selectList = ident("RECNO");
    for (const auto& field : layout) selectList += ", " + ident(field.name);
    for (const auto& def : keys) {
      std::vector<int> positions;
      for (const auto& c : def.components) {
        for (std::size_t i = 0; i < layout.size(); ++i)
          if (layout[i].name == c && !layout[i].memo) positions.push_back(static_cast<int>(i));
      }
      keyFields.push_back(std::move(positions));
    }
  }

  RecordFileBase& self;
  std::string label, fileName;
  const std::vector<FieldInfo>& layout;
  const std::vector<KeyDef>& keys;
  std::vector<std::vector<int>> keyFields;  // layout positions of each key's components
  std::string selectList;
  std::filesystem::path dir;
  std::function<void(const RecordFileBase&, bool)> rebuildHook;
  BusyHook busyHook;

  std::shared_ptr<Connection> conn;  // the club's, when shared
  std::string schema = "main";       // the file's name on the connection
  // Shared files are attached to the club's connection under their label.
  bool shared() const { return schema != "main"; }
  sqlite3* db = nullptr;  // conn's, while the file is open
  std::unordered_map<std::string, StmtPtr> statements;
  int error = NoError;
  RecNo pointer = 0;
  bool eof = false;
  std::int64_t recordsRead = 0;
  std::vector<Value> values;  // the buffer, as last converted

  int key = -1;
  Pos pos = Pos::None;
  std::vector<Value> point;  // key values of the position
  RecNo pointRecno = 0;
  bool withRecno = false;          // the position includes pointRecno
  sqlite3_stmt* stream = nullptr;  // the running read along the key, if any
  bool streamForward = true;

  // Runs op, and again as long as the busy hook answers a busy file with
  // true. Inside a transaction only the whole transaction can start again,
  // so there the error goes to whoever runs it.
  template <class Op>
  auto patiently(Op op) -> decltype(op()) {
    for (;;) {
      try {
        return op();
      } catch (const FileError& e) {
        if (e.code != FileLockedErr || !busyHook || (conn && conn->depth() > 0) || !busyHook(e))
          throw;
      }
    }
  }

  [[noreturn]] void fail(int rc) const {
    throw FileError(label, codeOf(rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  }
  [[noreturn]] void invalid(const std::string& why) const {
    throw FileError(label, InvalidFileErr, why);
  }

  void exec(const std::string& sql) const {
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
  }

  sqlite3_stmt* statement(const std::string& sql) {
    auto it = statements.find(sql);
    if (it != statements.end()) return it->second.get();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    statements.emplace(sql, StmtPtr(st));
    return st;
  }

  void ensureOpen() {
    if (db != nullptr) return;
    if (dir.empty() || !self.open(dir, false))
      throw FileError(label, FileNotFoundErr, (dir / fileName).string());
  }

  // --- schema -------------------------------------------------------------

  std::string tableName() const { return ident(schema) + "." + ident(label); }
  std::string indexName(const KeyDef& k) const { return label + "_" + k.name; }

  static std::string columnSql(const FieldInfo& f) {
    return ident(f.name) + " " + columnType(f) + " NOT NULL DEFAULT " +
           (isText(f) ? "'' COLLATE NOCASE" : "0");
  }

  std::string createTableSql() const {
    std::string sql = "CREATE TABLE " + tableName() + " (" + ident("RECNO") +
                      " INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& f : layout) sql += ", " + columnSql(f);
    return sql + ")";
  }

  std::string createIndexSql(const KeyDef& k) const {
    std::string sql = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX " +
                      ident(schema) + "." + ident(indexName(k)) + " ON " + ident(label) + " (";
    for (std::size_t i = 0; i < k.components.size(); ++i)
      sql += (i > 0 ? ", " : "") + ident(k.components[i]);
    return sql + ")";
  }

  void createSchema() {
    Transaction tx(*conn);
    exec(createTableSql());
    for (const auto& k : keys) exec(createIndexSql(k));
    tx.commit();
  }

  // A count from a pragma of the file's schema about arg.
  std::int64_t scalar(const std::string& sql, const std::string& arg) {
    sqlite3_stmt* st = statement(sql);
    ResetOnExit reset{st};
    sqlite3_bind_text(st, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return sqlite3_column_int64(st, 0);
    if (rc == SQLITE_DONE) return 0;
    fail(rc);
  }

  // A file written before its record gained its last fields: its table holds
  // the record number and the first of the record's columns, by name, and the
  // missing ones are added at its end with their defaults, so that a club
  // made then opens and keeps what it holds. Any other table is left for
  // validateTable to judge.
  void addMissingColumns() {
    sqlite3_stmt* st = statement("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid");
    std::size_t present = 0;
    bool prefix = true;
    {
      ResetOnExit reset{st};
      sqlite3_bind_text(st, 1, label.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
      for (int rc; (rc = sqlite3_step(st)) != SQLITE_DONE; ++present) {
        if (rc != SQLITE_ROW) fail(rc);
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (present > layout.size() ||
            !sameName(name, present == 0 ? std::string("RECNO") : layout[present - 1].name))
          prefix = false;
      }
    }
    if (!prefix || present < 2 || present > layout.size()) return;
    Transaction tx(*conn);
    for (std::size_t i = present - 1; i < layout.size(); ++i)
      exec("ALTER TABLE " + tableName() + " ADD COLUMN " + columnSql(layout[i]));
    tx.commit();
  }

  // The table must be exactly this record's: the record number column, then
  // one column per field with its type and text collation.
  void validateTable() {
    auto columns = scalar("SELECT COUNT(*) FROM pragma_table_info(?1, ?2)", label);
    if (columns == 0) invalid("no table " + label);
    if (columns != static_cast<std::int64_t>(layout.size()) + 1) invalid("columns of " + label);
    auto check = [&](const std::string& column, const char* type, bool text, bool recno) {
      const char* declared = nullptr;
      const char* collation = nullptr;
      int notNull = 0, primary = 0, autoinc = 0;
      int rc = sqlite3_table_column_metadata(db, schema.c_str(), label.c_str(), column.c_str(),
                                             &declared, &collation, &notNull, &primary, &autoinc);
      if (rc != SQLITE_OK) invalid("column " + column);
      bool ok = sameName(declared, type) && sameName(collation, text ? "NOCASE" : "BINARY") &&
                (primary != 0) == recno && (!recno || autoinc != 0);
      if (!ok) invalid("column " + column);
    };
    check("RECNO", "INTEGER", false, true);
    for (const auto& f : layout) check(f.name, columnType(f), isText(f), false);
  }

  // True when the index of key number ki exists exactly as the key describes it.
  bool indexInStep(std::size_t ki) {
    const KeyDef& k = keys[ki];
    sqlite3_stmt* list = statement(
        "SELECT \"unique\", partial FROM pragma_index_list(?1, ?3) WHERE name = ?2 COLLATE "
        "NOCASE");
    {
      ResetOnExit reset{list};
      sqlite3_bind_text(list, 1, label.c_str(), -1, SQLITE_TRANSIENT);
      std::string name = indexName(k);
      sqlite3_bind_text(list, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(list, 3, schema.c_str(), -1, SQLITE_TRANSIENT);
      int rc = sqlite3_step(list);
      if (rc == SQLITE_DONE) return false;
      if (rc != SQLITE_ROW) fail(rc);
      if ((sqlite3_column_int(list, 0) != 0) != k.unique || sqlite3_column_int(list, 1) != 0)
        return false;
    }
    sqlite3_stmt* cols = statement(
        "SELECT name, coll, \"desc\" FROM pragma_index_xinfo(?1, ?2) WHERE key = 1 ORDER BY "
        "seqno");
    ResetOnExit reset{cols};
    std::string name = indexName(k);
    sqlite3_bind_text(cols, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(cols, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t n = 0;
    for (;;) {
      int rc = sqlite3_step(cols);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) fail(rc);
      if (n >= k.components.size()) return false;
      const auto& field = layout[static_cast<std::size_t>(keyFields[ki][n])];
      const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(cols, 0));
      const auto* coll = reinterpret_cast<const char*>(sqlite3_column_text(cols, 1));
      if (!sameName(column, field.name) || !sameName(coll, isText(field) ? "NOCASE" : "BINARY") ||
          sqlite3_column_int(cols, 2) != 0)
        return false;
      ++n;
    }
    return n == k.components.size();
  }

  // Keys found missing or different are rebuilt, all in one transaction.
  void checkKeys() {
    std::vector<const KeyDef*> stale;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!indexInStep(i)) stale.push_back(&keys[i]);
    if (stale.empty()) return;
    if (rebuildHook) rebuildHook(self, true);
    bool duplicates = false;
    try {
      Transaction tx(*conn);
      for (const KeyDef* k : stale) {
        exec("DROP INDEX IF EXISTS " + ident(schema) + "." + ident(indexName(*k)));
        try {
          exec(createIndexSql(*k));
        } catch (const FileError&) {
          duplicates = sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_UNIQUE;
          throw;
        }
      }
      tx.commit();
    } catch (const FileError&) {
      if (rebuildHook) rebuildHook(self, false);
      if (duplicates) throw FileError(label, DuplicateKeyErr, "keys cannot be rebuilt");
      throw;
    }
    if (rebuildHook) rebuildHook(self, false);
  }

  // --- reading ------------------------------------------------------------

  void load(sqlite3_stmt* st) {
    self.fromRow(Row(st), 1);
    pointer = sqlite3_column_int64(st, 0);
  }

  // Reads the first row of a bound one-shot query into the buffer; false
  // with error 35 when there is none.
  bool readOne(sqlite3_stmt* st) {
    ResetOnExit reset{st};
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      load(st);
      error = NoError;
      return true;
    }
    if (rc != SQLITE_DONE) fail(rc);
    error = RecordNotFoundErr;
    return false;
  }

  // Stops the running read; a position on a record keeps that record's key
  // values and number, so the sequence goes on from there.
  void suspend() {
    if (stream == nullptr) return;
    if (pos == Pos::On) {
      const auto& fields = keyFields[static_cast<std::size_t>(key)];
      point.resize(fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = layout[static_cast<std::size_t>(fields[i])];
        int col = fields[i] + 1;
        Value& v = point[i];
        if (isText(f)) {
          v.kind = Value::Kind::Text;
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stream, col));
          v.text.assign(p != nullptr ? p : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(stream, col)));
        } else if (isReal(f)) {
          v.kind = Value::Kind::Real;
          v.real = sqlite3_column_double(stream, col);
        } else {
          v.kind = Value::Kind::Integer;
          v.integer = sqlite3_column_int64(stream, col);
        }
      }
      pointRecno = sqlite3_column_int64(stream, 0);
      withRecno = true;
    }
    sqlite3_reset(stream);
    stream = nullptr;
  }

  std::string orderBy(int k, bool forward) const {
    std::string sql = " ORDER BY ";
    const char* order = forward ? "" : " DESC";
    for (const auto& c : keys[static_cast<std::size_t>(k)].components)
      sql += ident(c) + order + ", ";
    return sql + ident("RECNO") + order;
  }

  // Starts a read along the key from the position; nullptr when no record
  // can come in that direction.
  sqlite3_stmt* seek(bool forward) {
    const auto& components = keys[static_cast<std::size_t>(key)].components;
    std::size_t compared = 0;  // leading key components in the condition
    bool recno = false;
    const char* op = nullptr;
    switch (pos) {
      case Pos::None:
      case Pos::Ends:
        break;
      case Pos::Start:
        if (!forward) return nullptr;
        break;
      case Pos::End:
        if (forward) return nullptr;
        break;
      case Pos::On:
        compared = components.size();
        recno = true;
        op = forward ? ">" : "<";
        break;
      case Pos::Before: {
        // A string at its lowest lies below every value, at its highest above
        // every value, so the components after it cannot matter.
        std::size_t m = 0;
        while (m < point.size() && point[m].kind != Value::Kind::Lowest &&
               point[m].kind != Value::Kind::Highest)
          ++m;
        compared = m;
        if (m == point.size()) {
          recno = withRecno;
          op = forward ? ">=" : "<";
        } else if (point[m].kind == Value::Kind::Lowest) {
          if (m == 0 && !forward) return nullptr;
          op = forward ? ">=" : "<";
        } else {
          if (m == 0 && forward) return nullptr;
          op = forward ? ">" : "<=";
        }
        break;
      }
    }
    std::string sql = "SELECT " + selectList + " FROM " + tableName();
    if (compared > 0 || recno) {
      std::string lhs, rhs;
      for (std::size_t i = 0; i < compared; ++i) {
        lhs += (i > 0 ? ", " : "") + ident(components[i]);
        rhs += i > 0 ? ", ?" : "?";
      }
      if (recno) {
        lhs += (compared > 0 ? ", " : "") + ident("RECNO");
        rhs += compared > 0 ? ", ?" : "?";
      }
      sql += " WHERE (" + lhs + ") " + op + " (" + rhs + ")";
    }
    sql += orderBy(key, forward);
    sqlite3_stmt* st = statement(sql);
    for (std::size_t i = 0; i < compared; ++i) bind(st, static_cast<int>(i) + 1, point[i]);
    if (recno) sqlite3_bind_int64(st, static_cast<int>(compared) + 1, pointRecno);
    return st;
  }

  bool ranOff(bool forward) {
    if (stream != nullptr) sqlite3_reset(stream);
    stream = nullptr;
    pos = forward ? Pos::End : Pos::Start;
    eof = true;
    error = RecordNotAvailableErr;
    return false;
  }

  bool step(bool forward, bool loadRow) {
    ensureOpen();
    if (key < 0 || pos == Pos::None) return ranOff(forward);
    const bool starting = stream == nullptr || streamForward != forward;
    if (starting) {
      suspend();
      stream = seek(forward);
      streamForward = forward;
      if (stream == nullptr) return ranOff(forward);
    }
    int rc = sqlite3_step(stream);
    if (rc == SQLITE_ROW) {
      pos = Pos::On;
      eof = false;
      error = NoError;
      if (loadRow) {
        load(stream);
        ++recordsRead;
      }
      return true;
    }
    if (rc == SQLITE_DONE) return ranOff(forward);
    sqlite3_reset(stream);
    stream = nullptr;
    // A read that found the file busy before its first row may start again
    // from the same place.
    if (!starting || (rc & 0xFF) != SQLITE_BUSY) pos = Pos::None;
    fail(rc);
  }

  void position(int k, Pos p, bool useRecno) {
    ensureOpen();
    suspend();
    key = k;
    pos = p;
    eof = false;
    error = NoError;
    withRecno = useRecno && pointer != 0;
    pointRecno = pointer;
    if (p == Pos::Before) {
      self.toValues(values);
      const auto& fields = keyFields[static_cast<std::size_t>(k)];
      point.resize(fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i)
        point[i] = values[static_cast<std::size_t>(fields[i])];
    }
  }

  // --- writing ------------------------------------------------------------

  // Runs a write, committed at once unless a transaction is open; false with
  // error 40 when a unique key refuses it, error 33 when it changed no record.
  // Inside a transaction a statement is atomic by itself (SQLite undoes a
  // failed one alone), so only a write outside one gets a level of its own.
  bool write(sqlite3_stmt* st) {
    conn->writing(label);
    auto step = [&] {
      ResetOnExit reset{st};
      int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) {
        error = sqlite3_changes(db) == 0 ? RecordNotAvailableErr : NoError;
        return error == NoError;
      }
      if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
        error = DuplicateKeyErr;
        return false;
      }
      fail(rc);
    };
    if (conn->depth() > 0) return step();
    Transaction tx(*conn);
    const bool ok = step();
    tx.commit();
    return ok;
  }

  void bindValues(sqlite3_stmt* st) {
    self.toValues(values);
    for (std::size_t i = 0; i < values.size(); ++i) bind(st, static_cast<int>(i) + 1, values[i]);
  }

  // The record number is the last parameter when numbered is set.
  std::string insertSql(bool numbered) const {
    std::string cols, params;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      cols += (i > 0 ? ", " : "") + ident(layout[i].name);
      params += i > 0 ? ", ?" : "?";
    }
    if (numbered) {
      cols += ", " + ident("RECNO");
      params += ", ?";
    }
    return "INSERT INTO " + tableName() + " (" + cols + ") VALUES (" + params + ")";
  }

  std::string updateSql() const {
    std::string sets;
    for (std::size_t i = 0; i < layout.size(); ++i)
      sets += (i > 0 ? ", " : "") + ident(layout[i].name) + " = ?";
    return "UPDATE " + tableName() + " SET " + sets + " WHERE " + ident("RECNO") + " = ?";
  }

  void closeDb() {
    if (stream != nullptr) sqlite3_reset(stream);
    stream = nullptr;
    statements.clear();
    // A shared file stays attached: the club's connection may be inside a
    // transaction, where files cannot be detached.
    if (conn) conn->leave(self);
    if (!shared()) conn.reset();
    db = nullptr;
    key = -1;
    pos = Pos::None;
    pointer = 0;
    eof = false;
  }
};

RecordFileBase::RecordFileBase(const char* label, const char* fileName,
                               const std::vector<FieldInfo>& layout,
                               const std::vector<KeyDef>& keys)
    : impl_(std::make_unique<Impl>(*this, label, fileName, layout, keys)) {}

RecordFileBase::~RecordFileBase() {
  impl_->closeDb();
}

const std::string& RecordFileBase::label() const {
  return impl_->label;
}
const std::string& RecordFileBase::fileName() const {
  return impl_->fileName;
}
void RecordFileBase::setDirectory(const std::filesystem::path& dir) {
  impl_->dir = dir;
}
const std::filesystem::path& RecordFileBase::directory() const {
  return impl_->dir;
}
void RecordFileBase::share(std::shared_ptr<Connection> conn) {
  impl_->closeDb();
  impl_->conn = std::move(conn);
  impl_->schema = impl_->conn != nullptr ? impl_->label : "main";
}
Connection& RecordFileBase::connection() {
  impl_->ensureOpen();
  return *impl_->conn;
}
void RecordFileBase::releaseRead() {
  impl_->suspend();
}
void RecordFileBase::onRebuild(std::function<void(const RecordFileBase&, bool)> hook) {
  impl_->rebuildHook = std::move(hook);
}
void RecordFileBase::onBusy(BusyHook hook) {
  impl_->busyHook = std::move(hook);
}

bool RecordFileBase::open(const std::filesystem::path& dir, bool create) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.closeDb();
    m.dir = dir;
    const auto path = dir / m.fileName;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !create) {
      m.error = FileNotFoundErr;
      return false;
    }
    try {
      if (m.shared()) {
        m.conn->attach(path, m.label);
      } else {
        m.conn = std::make_shared<Connection>(path, m.label);
        m.conn->configure("main");
      }
      m.db = m.conn->db();
      m.conn->join(*this);
      if (exists) {
        m.addMissingColumns();
        m.validateTable();
      } else {
        m.createSchema();
      }
      m.checkKeys();
    } catch (...) {
      m.closeDb();
      if (!exists) {
        if (m.shared()) m.conn->detach(m.label);
        std::filesystem::remove(path, ec);
      }
      throw;
    }
    m.error = NoError;
    return true;
  });
}

void RecordFileBase::close() {
  impl_->closeDb();
  impl_->error = NoError;
}

bool RecordFileBase::isOpen() const {
  return impl_->db != nullptr;
}
int RecordFileBase::error() const {
  return impl_->error;
}
bool RecordFileBase::eof() const {
  return impl_->eof;
}
std::int64_t RecordFileBase::recordsRead() const {
  return impl_->recordsRead;
}
RecNo RecordFileBase::pointer() const {
  return impl_->pointer;
}

bool RecordFileBase::get(RecNo recno) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    sqlite3_stmt* st =
        m.statement("SELECT " + m.selectList + " FROM " + m.tableName() + " WHERE \"RECNO\" = ?");
    sqlite3_bind_int64(st, 1, recno);
    return m.readOne(st);
  });
}

bool RecordFileBase::getByKey(int key) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    toValues(m.values);
    const auto& fields = m.keyFields[static_cast<std::size_t>(key)];
    std::string where;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Value& v = m.values[static_cast<std::size_t>(fields[i])];
      if (v.kind == Value::Kind::Lowest || v.kind == Value::Kind::Highest) {
        m.error = RecordNotFoundErr;  // an extreme matches no stored value
        return false;
      }
      where += (i > 0 ? " AND " : "") + ident(m.keys[static_cast<std::size_t>(key)].components[i]) +
               " = ?";
    }
    std::string sql = "SELECT " + m.selectList + " FROM " + m.tableName() + " WHERE " + where +
                      m.orderBy(key, true) + " LIMIT 1";
    sqlite3_stmt* st = m.statement(sql);
    for (std::size_t i = 0; i < fields.size(); ++i)
      bind(st, static_cast<int>(i) + 1, m.values[static_cast<std::size_t>(fields[i])]);
    return m.readOne(st);
  });
}

void RecordFileBase::set(int key) {
  impl_->position(key, Pos::Before, false);
}
void RecordFileBase::setFirst(int key) {
  impl_->position(key, Pos::Ends, false);
}
void RecordFileBase::setAt(int key) {
  impl_->position(key, Pos::Before, true);
}
bool RecordFileBase::next() {
  return impl_->patiently([this] { return impl_->step(true, true); });
}
bool RecordFileBase::previous() {
  return impl_->patiently([this] { return impl_->step(false, true); });
}

bool RecordFileBase::skip(int n) {
  return impl_->patiently([this, n] {
    for (int i = 0; i < std::abs(n); ++i)
      if (!impl_->step(n > 0, false)) return false;
    impl_->error = NoError;
    return true;
  });
}

bool RecordFileBase::add(RecNo recno) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    m.suspend();
    const bool numbered = recno != 0;
    sqlite3_stmt* st = m.statement(m.insertSql(numbered));
    m.bindValues(st);
    if (numbered) sqlite3_bind_int64(st, static_cast<int>(m.layout.size()) + 1, recno);
    if (!m.write(st)) return false;
    m.pointer = numbered ? recno : sqlite3_last_insert_rowid(m.db);
    return true;
  });
}

bool RecordFileBase::put(RecNo recno) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    m.suspend();
    sqlite3_stmt* st = m.statement(m.updateSql());
    m.bindValues(st);
    sqlite3_bind_int64(st, static_cast<int>(m.layout.size()) + 1, recno);
    if (!m.write(st)) return false;
    m.pointer = recno;
    return true;
  });
}

bool RecordFileBase::del(RecNo recno) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    m.suspend();
    sqlite3_stmt* st = m.statement("DELETE FROM " + m.tableName() + " WHERE \"RECNO\" = ?");
    sqlite3_bind_int64(st, 1, recno);
    return m.write(st);
  });
}

std::int64_t RecordFileBase::records() {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    sqlite3_stmt* st = m.statement("SELECT COUNT(*) FROM " + m.tableName());
    ResetOnExit reset{st};
    int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) m.fail(rc);
    m.error = NoError;
    return sqlite3_column_int64(st, 0);
  });
}

void RecordFileBase::clear(Clear mode) {
  clearBuffer(mode);
}

}  // namespace data
