#include "data/store.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "data/store_sqlite.h"
#include "platform/cp437.h"

namespace data {

// FileError puts this text into its message; a code without a text of its own keeps its number
// there.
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
// Looked at when a connection opens its database, so a change does not reach connections already
// open. Empty selects SQLite's default VFS.
std::string gVfs;
}  // namespace

void useVfs(std::string name) {
  gVfs = std::move(name);
}

const std::string& vfsInUse() {
  return gVfs;
}

const char* vfs() {
  return gVfs.empty() ? nullptr : gVfs.c_str();
}

// The base class is initialised first, so the message is complete before l and d are moved into
// the members.
FileError::FileError(std::string l, int c, std::string d)
    : std::runtime_error(l + ": " + errorText(c) + (d.empty() ? "" : " (" + d + ")")),
      label(std::move(l)),
      code(c),
      detail(std::move(d)) {}

int codeOf(int rc) {
  // Connections are opened with extended result codes, whose low byte is the primary code:
  // SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY. Without the mask such variants would fall
  // through to DiskErr.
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

// Quoting lets a field name that is also an SQL keyword work. The name is inserted unchanged, so
// it must not contain a double quote.
std::string ident(const std::string& name) {
  return '"' + name + '"';
}

std::string selectList(const std::vector<FieldInfo>& layout) {
  std::string list = ident("RECNO");
  for (const auto& field : layout) list += ", " + ident(field.name);
  return list;
}

std::string orderBy(const KeyDef& k, bool forward) {
  std::string sql = " ORDER BY ";
  const char* order = forward ? "" : " DESC";
  for (const auto& c : k.components) sql += ident(c) + order + ", ";
  return sql + ident("RECNO") + order;
}

namespace {

// Both createTableSql and validateTable use these names, so changing a mapping makes existing
// tables fail validation. A Decimal with no places is kept as an integer.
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
// SQLite leaves the declared type null for a column without one; that counts as a mismatch. Case
// is ignored.
bool sameName(const char* a, const std::string& b) {
  return a != nullptr && strcasecmp(a, b.c_str()) == 0;
}

// A column's value in the units of field f, as a buffer reads it: an
// integer field's whole part, a decimal rounded to its places, half away
// from zero. Not held at the field's limits: a sum cannot wrap.
std::string summand(const FieldInfo& f) {
  const std::string column = ident(f.name);
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long:
      return "CAST(" + column + " AS INTEGER)";
    case FieldType::Decimal: {
      std::int64_t scale = 1;
      for (int i = 0; i < f.places; ++i) scale *= 10;
      return "CAST(" + column + " * " + std::to_string(scale) + " + CASE WHEN " + column +
             " < 0 THEN -0.5 ELSE 0.5 END AS INTEGER)";
    }
    default:
      throw std::logic_error("no sum of the field " + f.name);
  }
}

}  // namespace

namespace detail {

// Trailing blanks and NULs are padding and are cut off: "AB" followed by three spaces is stored as
// "AB", and a blank field as empty text. Only v.text is set; the kind is left to the caller.
void setText(Value& v, std::string_view chars) {
  std::size_t n = chars.size();
  while (n > 0 && (chars[n - 1] == ' ' || chars[n - 1] == '\0')) --n;
  v.text = platform::cp437::toUtf8(chars.substr(0, n));
}

// Writes size bytes of packed decimal: a sign nibble, then 2 * size - 1 digits filled from the
// right. For units -123 and size 2 the nibbles are D, 1, 2, 3 and the bytes 0xD1 0x23. Digits that
// do not fit are dropped from the high end, so the caller must choose a sufficient size.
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

// --- rows and statements ------------------------------------------------------

std::int64_t Row::integer(int col) const {
  return sqlite3_column_int64(st_, col);
}

double Row::real(int col) const {
  return sqlite3_column_double(st_, col);
}

std::string Row::text(int col) const {
  // The text is fetched before its byte count, so that the count describes the UTF-8 form. A NULL
  // column reads as an empty string.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
  if (p == nullptr) return {};
  return platform::cp437::fromUtf8({p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col))});
}

Value Row::value(int col, const FieldInfo& f) const {
  Value v;
  if (isText(f)) {
    v.kind = Value::Kind::Text;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    v.text.assign(p != nullptr ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st_, col)));
  } else if (isReal(f)) {
    v.kind = Value::Kind::Real;
    v.real = sqlite3_column_double(st_, col);
  } else {
    v.kind = Value::Kind::Integer;
    v.integer = sqlite3_column_int64(st_, col);
  }
  return v;
}

int Statement::prepare(sqlite3* db, std::string_view sql, bool kept) {
  sqlite3_finalize(st_);
  st_ = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                            kept ? SQLITE_PREPARE_PERSISTENT : 0, &st_, nullptr);
}

void Statement::bind(int i, const Value& v) {
  switch (v.kind) {
    case Value::Kind::Integer:
      bind(i, v.integer);
      break;
    case Value::Kind::Real:
      sqlite3_bind_double(st_, i, v.real);
      break;
    default:
      bind(i, std::string_view(v.text));
  }
}

// --- connection -------------------------------------------------------------

struct Connection::Impl {
  Impl(std::filesystem::path a, std::string n) : anchor(std::move(a)), name(std::move(n)) {}
  ~Impl() {
    kept.clear();
    if (conn != nullptr) sqlite3_close_v2(conn);
  }

  std::filesystem::path anchor;
  std::string name, writer;
  sqlite3* conn = nullptr;
  int depth = 0;
  bool expectedAttached = false;
  std::vector<std::pair<std::filesystem::path, std::string>> attached, expected;
  std::vector<RecordFileBase*> files;
  std::unordered_map<std::string, Statement> kept;  // runKept's

  // The open connection.
  sqlite3* handle() {
    if (conn != nullptr) return conn;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(anchor.c_str(), &opened, flags, vfs());
    if (rc != SQLITE_OK) {
      std::string detail = opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(rc);
      sqlite3_close_v2(opened);
      throw FileError(name, codeOf(rc), detail);
    }
    conn = opened;
    sqlite3_busy_timeout(conn, BusyTimeoutMs);
    return conn;
  }

  // The open connection, with every expected file that exists attached once
  // it can be (not inside a transaction): a file that was busy when the
  // connection opened is attached at the next use outside one.
  sqlite3* db() {
    handle();
    if (!expectedAttached && depth == 0) {
      std::error_code ec;
      for (const auto& [path, schema] : expected)
        if (std::filesystem::exists(path, ec)) attach(path, schema);
      expectedAttached = true;
    }
    return conn;
  }

  // Runs a statement of the connection's own, prepared at its first use and
  // kept (a report's batches run the same few many times).
  int runKept(const std::string& sql) {
    auto it = kept.find(sql);
    if (it == kept.end()) {
      Statement st;
      const int rc = st.prepare(handle(), sql, true);
      if (rc != SQLITE_OK) return rc;
      it = kept.emplace(sql, std::move(st)).first;
    }
    Statement::Use use(it->second);
    const int rc = it->second.step();
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void exec(const std::string& sql, const std::string& label) {
    int rc = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw FileError(label, codeOf(rc), sqlite3_errmsg(conn));
  }

  using Attached = std::vector<std::pair<std::filesystem::path, std::string>>;
  Attached::iterator attachedAs(const std::string& schema) {
    return std::find_if(attached.begin(), attached.end(),
                        [&](const auto& a) { return a.second == schema; });
  }

  // Attaches path under schema unless it is already.
  void attach(const std::filesystem::path& path, const std::string& schema) {
    sqlite3* c = handle();
    if (attachedAs(schema) != attached.end()) return;
    int rc = SQLITE_OK;
    {
      Statement st;
      rc = st.prepare(c, "ATTACH DATABASE ?1 AS ?2");
      if (rc == SQLITE_OK) {
        st.bind(1, std::string_view(path.native()));
        st.bind(2, std::string_view(schema));
        rc = st.step();
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
      }
    }
    if (rc != SQLITE_OK) throw FileError(schema, codeOf(rc), sqlite3_errmsg(conn));
    attached.emplace_back(path, schema);
    configure(schema);
  }

  // A rollback journal and a full sync on every commit: a write reported done
  // is on the disk, a crash in the middle of one leaves the records as they
  // were, and a commit over several files is all or none. Locking stays
  // normal, so that other programs can use the files too. Set once, where the
  // file joins the connection: never inside a transaction.
  void configure(const std::string& schema) {
    const std::string& label = schema == "main" ? name : schema;
    exec("PRAGMA " + ident(schema) + ".journal_mode=DELETE", label);
    exec("PRAGMA " + ident(schema) + ".synchronous=FULL", label);
  }

  void detach(const std::string& schema) {
    auto it = attachedAs(schema);
    if (it == attached.end()) return;
    releaseReads();
    kept.clear();
    sqlite3_exec(conn, ("DETACH DATABASE " + ident(schema)).c_str(), nullptr, nullptr, nullptr);
    attached.erase(it);
  }

  void join(RecordFileBase& file) {
    if (std::find(files.begin(), files.end(), &file) == files.end()) files.push_back(&file);
  }
  void leave(RecordFileBase& file) {
    files.erase(std::remove(files.begin(), files.end(), &file), files.end());
  }

  // The label a failing commit is reported under: the first file written.
  void writing(const std::string& label) {
    if (writer.empty()) writer = label;
  }
  const std::string& reportedLabel() const { return writer.empty() ? name : writer; }

  // Gives up every read lock held by a sequence of one of the files.
  void releaseReads() {
    for (RecordFileBase* f : files) f->releaseRead();
  }

  // The label of the first file that another program keeps from being
  // written now; the connection's name when none does any more. Each file is
  // tried on a connection of its own that takes no time to wait; closing it
  // gives its lock back at once.
  std::string busyLabel() const {
    for (const auto& [path, schema] : attached) {
      sqlite3* probe = nullptr;
      const bool busy =
          sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READWRITE, vfs()) == SQLITE_OK &&
          (sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xFF) == SQLITE_BUSY;
      sqlite3_close_v2(probe);
      if (busy) return schema;
    }
    return name;
  }
};

Connection::Connection(std::filesystem::path anchor, std::string name)
    : impl_(std::make_unique<Impl>(std::move(anchor), std::move(name))) {}

Connection::~Connection() = default;

void Connection::expect(std::filesystem::path path, std::string schema) {
  impl_->expected.emplace_back(std::move(path), std::move(schema));
}

int Connection::depth() const {
  return impl_->depth;
}

void Connection::begin() {
  Impl& c = *impl_;
  if (c.depth > 0) {
    c.exec("SAVEPOINT level" + std::to_string(c.depth), c.name);
  } else {
    const int rc = sqlite3_exec(c.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string detail = sqlite3_errmsg(c.conn);
      throw FileError((rc & 0xFF) == SQLITE_BUSY ? c.busyLabel() : c.name, codeOf(rc), detail);
    }
  }
  ++c.depth;
}

void Connection::beginRead() {
  Impl& c = *impl_;
  if (c.depth > 0) {
    begin();
    return;
  }
  c.db();
  c.exec("BEGIN", c.name);
  // Reading a file's schema takes its read lock now rather than at its first
  // record, in the order a commit locks them in: the connection's own file
  // first (which a query of a table-valued function reads too), then the
  // files in their order. A read lock taken later, out of that order, could
  // wait on a committing writer that waits on this reader.
  // A file that cannot be read ends the transaction, under its own label.
  const auto lock = [&c](const std::string& schema, const std::string& label) {
    const int rc = c.runKept("SELECT 1 FROM " + ident(schema) + ".sqlite_master LIMIT 1");
    if (rc == SQLITE_OK) return;
    const std::string detail = sqlite3_errmsg(c.conn);
    sqlite3_exec(c.conn, "ROLLBACK", nullptr, nullptr, nullptr);
    throw FileError(label, codeOf(rc), detail);
  };
  lock("main", c.name);
  for (const auto& [path, schema] : c.attached) lock(schema, schema);
  ++c.depth;
}

void Connection::commit() {
  Impl& c = *impl_;
  c.releaseReads();
  // A transaction that wrote nothing is ended without a commit, which would
  // write and sync a super-journal over the files for nothing.
  const bool wrote = !c.writer.empty();
  c.exec(c.depth > 1 ? "RELEASE level" + std::to_string(c.depth - 1)
         : wrote     ? "COMMIT"
                     : "ROLLBACK",
         c.reportedLabel());
  if (--c.depth == 0) c.writer.clear();
}

void Connection::rollback() noexcept {
  Impl& c = *impl_;
  if (c.depth == 0) return;
  c.releaseReads();
  --c.depth;
  const std::string sql = c.depth == 0 ? "ROLLBACK"
                                       : "ROLLBACK TO level" + std::to_string(c.depth) +
                                             "; RELEASE level" + std::to_string(c.depth);
  sqlite3_exec(c.conn, sql.c_str(), nullptr, nullptr, nullptr);
  if (c.depth == 0) c.writer.clear();
}

namespace {

// Which file a path names now, as of its last change: a file renamed over
// it is another, and so is the same file once anything has written it.
struct FileId {
  dev_t device;
  ino_t inode;
  std::int64_t changedSec, changedNsec;
  bool operator==(const FileId&) const = default;
};
std::optional<FileId> fileId(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec),
                static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// The files whose table and keys were found right, by path, with what made
// them that file then and their schema version. While both hold, it is the
// file that was checked and nobody has changed its tables or indexes since,
// so opening it again need not look.
class CheckedFiles {
 public:
  bool holds(const std::filesystem::path& path, std::int64_t version) {
    const std::optional<FileId> now = fileId(path);
    const std::lock_guard lock(mutex_);
    const auto it = marks_.find(path.native());
    return now && it != marks_.end() && it->second.file == *now && it->second.version == version;
  }
  void remember(const std::filesystem::path& path, std::int64_t version) {
    const std::optional<FileId> now = fileId(path);
    const std::lock_guard lock(mutex_);
    if (now) {
      marks_[path.native()] = {*now, version};
    } else {
      marks_.erase(path.native());
    }
  }

 private:
  struct Mark {
    FileId file;
    std::int64_t version;
  };
  std::mutex mutex_;
  std::map<std::string, Mark> marks_;
};
CheckedFiles checkedFiles;

}  // namespace

// Where a sequence stands: not set; at both ends (after setFirst); before the
// first or after the last record; before a key value (set, setAt); on a record
// that was read or passed.
enum class Pos { None, Ends, Start, End, Before, On };

struct RecordFileBase::Impl {
  Impl(RecordFileBase& s, const char* l, const char* f, const std::vector<FieldInfo>& lay,
       const std::vector<KeyDef>& k, const RecordType& t, void* b)
      : self(s), label(l), fileName(f), layout(lay), keys(k), access(t), buffer(b) {
    selected = selectList(layout);
    for (const auto& def : keys) {
      std::vector<int> positions;
      std::vector<char> mask(layout.size(), 0);
      for (const auto& c : def.components) {
        for (std::size_t i = 0; i < layout.size(); ++i) {
          if (layout[i].name == c && !layout[i].memo) {
            positions.push_back(static_cast<int>(i));
            mask[i] = 1;
          }
        }
      }
      keyFields.push_back(std::move(positions));
      keyMasks.push_back(std::move(mask));
    }
  }

  RecordFileBase& self;
  std::string label, fileName;
  const std::vector<FieldInfo>& layout;
  const std::vector<KeyDef>& keys;
  const RecordType& access;  // how the buffers of the record type are reached
  void* buffer;
  std::vector<std::vector<int>> keyFields;  // layout positions of each key's components
  std::vector<std::vector<char>> keyMasks;  // the same, as a flag per layout position
  std::string selected;                     // the select list of every field
  std::filesystem::path dir;
  std::function<void(const RecordFileBase&, bool)> rebuildHook;
  BusyHook busyHook;

  std::shared_ptr<Connection> conn;  // the club's, when shared
  std::string schema = "main";       // the file's name on the connection
  // Shared files are attached to the club's connection under their label.
  bool shared() const { return schema != "main"; }
  sqlite3* db = nullptr;  // conn's, while the file is open
  std::unordered_map<std::string, Statement> statements;
  int error = NoError;
  RecNo pointer = 0;
  std::int64_t recordsRead = 0;
  std::vector<Value> values;  // the fields of a record, as last converted

  int key = -1;
  Pos pos = Pos::None;
  std::vector<Value> point;  // key values of the position
  RecNo pointRecno = 0;
  bool withRecno = false;       // the position includes pointRecno
  Statement* stream = nullptr;  // the running read along the key, if any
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

  // Runs a change of the file's schema.
  void exec(const std::string& sql) {
    connected().writing(label);
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
  }

  Connection::Impl& connected() const { return *conn->impl_; }

  // The select list of the record number and the fields `only`, and for
  // each layout position the column it is read from (-1: not read).
  // With `table` ("r."), each column is named as that table's.
  std::string narrowColumns(const FieldSet& only, std::vector<int>& columnOf,
                            const std::string& table = "") const {
    columnOf.assign(layout.size(), -1);
    std::string columns = table + ident("RECNO");
    int col = 1;
    for (int p : only.positions()) {
      columnOf[static_cast<std::size_t>(p)] = col++;
      columns += ", " + table + ident(layout[static_cast<std::size_t>(p)].name);
    }
    return columns;
  }

  // The GET by record number, prepared once while the file is open, since a
  // run of GETs spends more on building and finding the statement's text than
  // on the lookup itself.
  Statement* getStatement = nullptr;

  sqlite3* preparedOn = nullptr;  // the connection the statements belong to
  // An unshared file's connection since it was closed, and the file it is on.
  std::shared_ptr<Connection> idle;
  std::optional<FileId> idleFile;

  void forgetStatements() {
    getStatement = nullptr;
    statements.clear();
    preparedOn = nullptr;
  }

  Statement& getByRecno() {
    if (getStatement == nullptr)
      getStatement = &statement("SELECT " + selected + " FROM " + tableName() + " WHERE " +
                                ident("RECNO") + " = ?");
    return *getStatement;
  }
  Statement& statement(const std::string& sql) {
    auto it = statements.find(sql);
    if (it != statements.end()) return it->second;
    Statement st;
    int rc = st.prepare(db, sql, true);
    if (rc != SQLITE_OK) fail(rc);
    return statements.emplace(sql, std::move(st)).first->second;
  }

  void ensureOpen() {
    if (db != nullptr) return;
    // Opening on demand does not create the file. Without a directory the error carries just the
    // file name.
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
    // Only the index name carries the schema: SQLite does not accept one on the table after ON and
    // looks for the table in the index's own schema.
    std::string sql = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX " +
                      ident(schema) + "." + ident(indexName(k)) + " ON " + ident(label) + " (";
    for (std::size_t i = 0; i < k.components.size(); ++i)
      sql += (i > 0 ? ", " : "") + ident(k.components[i]);
    return sql + ")";
  }

  void createSchema() {
    // One transaction around table and indexes, so that a failure between them does not leave a
    // table without its keys.
    Transaction tx(*conn);
    exec(createTableSql());
    for (const auto& k : keys) exec(createIndexSql(k));
    tx.commit();
  }

  // A count from a pragma of the file's schema about arg.
  std::int64_t scalar(const std::string& sql, const std::string& arg) {
    Statement& st = statement(sql);
    Statement::Use use(st);
    st.bind(1, std::string_view(arg));
    st.bind(2, std::string_view(schema));
    int rc = st.step();
    if (rc == SQLITE_ROW) return st.row().integer(0);
    if (rc == SQLITE_DONE) return 0;
    fail(rc);
  }

  // The file's schema version, which every change of its tables and indexes
  // raises.
  std::int64_t schemaVersion() {
    Statement st;
    const int rc = st.prepare(db, "PRAGMA " + ident(schema) + ".schema_version", false);
    if (rc != SQLITE_OK) fail(rc);
    const int step = st.step();
    if (step != SQLITE_ROW) fail(step);
    return st.row().integer(0);
  }

  // A file written before its record gained its last fields: its table holds
  // the record number and the first of the record's columns, by name, and the
  // missing ones are added at its end with their defaults, so that a club
  // made then opens and keeps what it holds. Any other table is left for
  // validateTable to judge.
  void addMissingColumns() {
    Statement& st = statement("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid");
    std::size_t present = 0;
    bool prefix = true;
    {
      Statement::Use use(st);
      st.bind(1, std::string_view(label));
      st.bind(2, std::string_view(schema));
      for (int rc; (rc = st.step()) != SQLITE_DONE; ++present) {
        if (rc != SQLITE_ROW) fail(rc);
        const std::string name = st.row().text(0);
        if (present > layout.size() ||
            !sameName(name.c_str(), present == 0 ? std::string("RECNO") : layout[present - 1].name))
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
    // The extra one is RECNO: five fields need six columns. The count catches surplus columns,
    // which the checks by name below would not notice.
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
    const std::string name = indexName(k);
    Statement& list = statement(
        "SELECT \"unique\", partial FROM pragma_index_list(?1, ?3) WHERE name = ?2 COLLATE "
        "NOCASE");
    {
      Statement::Use use(list);
      list.bind(1, std::string_view(label));
      list.bind(2, std::string_view(name));
      list.bind(3, std::string_view(schema));
      int rc = list.step();
      if (rc == SQLITE_DONE) return false;
      if (rc != SQLITE_ROW) fail(rc);
      if ((list.row().integer(0) != 0) != k.unique || list.row().integer(1) != 0) return false;
    }
    Statement& cols = statement(
        "SELECT name, coll, \"desc\" FROM pragma_index_xinfo(?1, ?2) WHERE key = 1 ORDER BY "
        "seqno");
    Statement::Use use(cols);
    cols.bind(1, std::string_view(name));
    cols.bind(2, std::string_view(schema));
    std::size_t n = 0;
    for (;;) {
      int rc = cols.step();
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) fail(rc);
      if (n >= k.components.size()) return false;
      const auto& field = layout[static_cast<std::size_t>(keyFields[ki][n])];
      const Row row = cols.row();
      if (!sameName(row.text(0).c_str(), field.name) ||
          !sameName(row.text(1).c_str(), isText(field) ? "NOCASE" : "BINARY") ||
          row.integer(2) != 0)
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
    // The hook is told true before the rebuild and false after it, on success and on a FileError
    // alike, so that whatever it starts can be ended.
    if (rebuildHook) rebuildHook(self, true);
    bool duplicates = false;
    try {
      Transaction tx(*conn);
      for (const KeyDef* k : stale) {
        exec("DROP INDEX IF EXISTS " + ident(schema) + "." + ident(indexName(*k)));
        try {
          exec(createIndexSql(*k));
        } catch (const FileError&) {
          // Read at once, because the rollback that follows the throw runs another statement and
          // replaces the connection's last error.
          duplicates = sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_UNIQUE;
          throw;
        }
      }
      tx.commit();
    } catch (const FileError&) {
      if (rebuildHook) rebuildHook(self, false);
      // codeOf() has no case for constraint errors and would call this a disk error, so the
      // duplicate is reported under its own code.
      if (duplicates) throw FileError(label, DuplicateKeyErr, "keys cannot be rebuilt");
      throw;
    }
    if (rebuildHook) rebuildHook(self, false);
  }

  // --- reading ------------------------------------------------------------

  void load(const Statement& st) {
    access.read(buffer, st.row(), 1);
    pointer = st.row().integer(0);
  }

  // Reads the first row of a bound one-shot query into the buffer; false
  // with error 35 when there is none.
  bool readOne(Statement& st) {
    Statement::Use use(st);
    int rc = st.step();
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
      const Row row = stream->row();
      point.resize(fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i)
        point[i] = row.value(fields[i] + 1, layout[static_cast<std::size_t>(fields[i])]);
      pointRecno = row.integer(0);
      withRecno = true;
    }
    stream->reset();
    stream = nullptr;
  }

  // The leading components of point up to the first string at an extreme: a
  // string at its lowest lies below every value, at its highest above every
  // value, so the components after it cannot matter.
  static std::size_t beforeExtreme(const std::vector<Value>& point) {
    std::size_t m = 0;
    while (m < point.size() && point[m].kind != Value::Kind::Lowest &&
           point[m].kind != Value::Kind::Highest)
      ++m;
    return m;
  }

  // "(a, b) op (?, ?)" over the key components first to last (exclusive),
  // with RECNO after them when recno is set.
  static std::string compare(const std::vector<std::string>& components, std::size_t first,
                             std::size_t last, bool recno, const char* op) {
    std::string lhs, rhs;
    for (std::size_t i = first; i < last; ++i) {
      lhs += (i > first ? ", " : "") + ident(components[i]);
      rhs += i > first ? ", ?" : "?";
    }
    if (recno) {
      lhs += (last > first ? ", " : "") + ident("RECNO");
      rhs += last > first ? ", ?" : "?";
    }
    return "(" + lhs + ") " + op + " (" + rhs + ")";
  }

  // Starts a read along the key from the position; nullptr when no record
  // can come in that direction.
  Statement* seek(bool forward) {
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
        const std::size_t m = beforeExtreme(point);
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
    std::string sql = "SELECT " + selected + " FROM " + tableName();
    if (compared > 0 || recno) sql += " WHERE " + compare(components, 0, compared, recno, op);
    sql += orderBy(keys[static_cast<std::size_t>(key)], forward);
    Statement& st = statement(sql);
    for (std::size_t i = 0; i < compared; ++i) st.bind(static_cast<int>(i) + 1, point[i]);
    if (recno) st.bind(static_cast<int>(compared) + 1, pointRecno);
    return &st;
  }

  bool ranOff(bool forward) {
    if (stream != nullptr) stream->reset();
    stream = nullptr;
    pos = forward ? Pos::End : Pos::Start;
    error = RecordNotAvailableErr;
    return false;
  }

  bool step(bool forward) {
    ensureOpen();
    if (key < 0 || pos == Pos::None) return ranOff(forward);
    const bool starting = stream == nullptr || streamForward != forward;
    if (starting) {
      suspend();
      stream = seek(forward);
      streamForward = forward;
      if (stream == nullptr) return ranOff(forward);
    }
    int rc = stream->step();
    if (rc == SQLITE_ROW) {
      pos = Pos::On;
      error = NoError;
      load(*stream);
      ++recordsRead;
      return true;
    }
    if (rc == SQLITE_DONE) return ranOff(forward);
    stream->reset();
    stream = nullptr;
    // A read that found the file busy before its first row may start again
    // from the same place.
    if (!starting || (rc & 0xFF) != SQLITE_BUSY) pos = Pos::None;
    fail(rc);
  }

  // The key values of the record at rec, as a position holds them.
  void keyValues(int k, const void* rec, std::vector<Value>& out) {
    access.values(rec, values, &keyMasks[static_cast<std::size_t>(k)]);
    const auto& fields = keyFields[static_cast<std::size_t>(k)];
    out.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
      out[i] = values[static_cast<std::size_t>(fields[i])];
  }

  void position(int k, Pos p, bool useRecno) {
    ensureOpen();
    suspend();
    key = k;
    pos = p;
    error = NoError;
    withRecno = useRecno && pointer != 0;
    pointRecno = pointer;
    if (p == Pos::Before) keyValues(k, buffer, point);
  }

  // --- ranges ---------------------------------------------------------------

  // The condition of a range of key k whose first `equal` key values and
  // start are those of from: " WHERE ..." (empty for every record), with its
  // parameters in order into params. False when no record can be in it.
  bool rangeWhere(int k, const void* from, int equal, std::string& where,
                  std::vector<Value>& params) {
    std::vector<Value> start;
    keyValues(k, from, start);
    const auto& components = keys[static_cast<std::size_t>(k)].components;
    const auto e =
        static_cast<std::size_t>(std::clamp<int>(equal, 0, static_cast<int>(start.size())));
    const std::size_t m = beforeExtreme(start);
    // A string at an extreme equals no stored value.
    if (m < e) return false;
    for (std::size_t i = 0; i < e; ++i) {
      where += (i > 0 ? " AND " : " WHERE ") + ident(components[i]) + " = ?";
      params.push_back(start[i]);
    }
    // From the start on, as set() positions: within the equal components
    // the rest of the key decides.
    const bool highest = m < start.size() && start[m].kind == Value::Kind::Highest;
    if (highest && m == e) return false;
    if (m > e) {
      where +=
          (e > 0 ? " AND " : " WHERE ") + compare(components, e, m, false, highest ? ">" : ">=");
      for (std::size_t i = e; i < m; ++i) params.push_back(start[i]);
    }
    return true;
  }

  // --- writing ------------------------------------------------------------

  // Runs a write, committed at once unless a transaction is open; false with
  // error 40 when a unique key refuses it, error 33 when it changed no record.
  // Inside a transaction a statement is atomic by itself (SQLite undoes a
  // failed one alone), so only a write outside one gets a level of its own.
  bool write(Statement& st) {
    connected().writing(label);
    auto step = [&] {
      Statement::Use use(st);
      int rc = st.step();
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

  void bindValues(Statement& st) {
    access.values(buffer, values, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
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
    if (stream != nullptr) stream->reset();
    stream = nullptr;
    // A shared file stays attached: the club's connection may be inside a
    // transaction, where files cannot be detached. The statements serve
    // again at the next open on the same connection, the club's or the one
    // an unshared file keeps.
    if (conn) connected().leave(self);
    if (!shared()) {
      // Its own connection stays at hand for the next open of the same file,
      // unless a transaction is open on it.
      if (conn && conn->depth() == 0) {
        idle = std::move(conn);
        idleFile = fileId(dir / fileName);
      }
      conn.reset();
    }
    db = nullptr;
    key = -1;
    pos = Pos::None;
    pointer = 0;
  }
};

RecordFileBase::RecordFileBase(const char* label, const char* fileName,
                               const std::vector<FieldInfo>& layout,
                               const std::vector<KeyDef>& keys, const RecordType& type,
                               void* buffer)
    : impl_(std::make_unique<Impl>(*this, label, fileName, layout, keys, type, buffer)) {}

RecordFileBase::~RecordFileBase() {
  // Takes the file off the connection's list, which holds plain pointers and may outlive this
  // object.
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
  impl_->forgetStatements();
  impl_->idle.reset();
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
        m.connected().attach(path, m.label);
      } else if (m.idle && m.idleFile && m.idleFile == fileId(path)) {
        m.conn = std::move(m.idle);
      } else {
        m.idle.reset();
        m.conn = std::make_shared<Connection>(path, m.label);
        m.connected().configure("main");
      }
      m.db = m.connected().db();
      if (m.db != m.preparedOn) m.forgetStatements();
      m.preparedOn = m.db;
      m.connected().join(*this);
      if (!exists || !checkedFiles.holds(path, m.schemaVersion())) {
        if (exists) {
          m.addMissingColumns();
          m.validateTable();
        } else {
          m.createSchema();
        }
        m.checkKeys();
        checkedFiles.remember(path, m.schemaVersion());
      }
    } catch (...) {
      m.closeDb();
      m.forgetStatements();
      if (!exists) {
        if (m.shared()) m.connected().detach(m.label);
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
    Statement& st = m.getByRecno();
    st.bind(1, recno);
    return m.readOne(st);
  });
}

bool RecordFileBase::getByKey(int key) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    std::vector<Value> wanted;
    m.keyValues(key, m.buffer, wanted);
    std::string where;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if (wanted[i].kind == Value::Kind::Lowest || wanted[i].kind == Value::Kind::Highest) {
        m.error = RecordNotFoundErr;  // an extreme matches no stored value
        return false;
      }
      where += (i > 0 ? " AND " : "") + ident(m.keys[static_cast<std::size_t>(key)].components[i]) +
               " = ?";
    }
    std::string sql = "SELECT " + m.selected + " FROM " + m.tableName() + " WHERE " + where +
                      orderBy(m.keys[static_cast<std::size_t>(key)], true) + " LIMIT 1";
    Statement& st = m.statement(sql);
    for (std::size_t i = 0; i < wanted.size(); ++i) st.bind(static_cast<int>(i) + 1, wanted[i]);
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
  return impl_->patiently([this] { return impl_->step(true); });
}
bool RecordFileBase::previous() {
  return impl_->patiently([this] { return impl_->step(false); });
}

std::int64_t RecordFileBase::readKeys(int key, const std::function<bool(RecNo)>& visit) {
  Impl& m = *impl_;
  std::vector<std::string_view> names;
  for (int p : m.keyFields[static_cast<std::size_t>(key)])
    names.emplace_back(m.layout[static_cast<std::size_t>(p)].name);
  return readFields(key, m.buffer, 0, std::numeric_limits<std::int64_t>::max(),
                    FieldSet(m.layout, names), m.buffer, visit);
}

std::size_t RecordFileBase::getEachFields(std::span<const RecNo> recnos, const FieldSet& only,
                                          const std::function<bool(RecNo)>& visit) {
  if (recnos.empty()) return 0;
  Impl& m = *impl_;
  // The numbers go in as one JSON array, which the query walks in order.
  std::string list = "[";
  for (RecNo r : recnos) list += (list.size() > 1 ? "," : "") + std::to_string(r);
  list += "]";
  std::vector<int> columnOf;
  const std::string columns = m.narrowColumns(only, columnOf, "r.");
  Statement* st = nullptr;
  const bool any = m.patiently([&] {
    m.ensureOpen();
    st = &m.statement("SELECT " + columns + ", j.key FROM json_each(?1) AS j CROSS JOIN " +
                      m.tableName() + " AS r ON r." + ident("RECNO") + " = j.value");
    st->bind(1, std::string_view(list));
    const int rc = st->step();
    if (rc == SQLITE_ROW) return true;
    st->reset();
    if (rc != SQLITE_DONE) m.fail(rc);
    return false;
  });
  if (!any) return recnos.size();
  Statement::Use use(*st);
  const int position = static_cast<int>(only.positions().size()) + 1;
  for (;;) {
    const Row row = st->row();
    m.access.readSome(m.buffer, row, columnOf);
    if (!visit(row.integer(0))) return static_cast<std::size_t>(row.integer(position)) + 1;
    const int rc = st->step();
    if (rc == SQLITE_DONE) return recnos.size();
    if (rc != SQLITE_ROW) m.fail(rc);
  }
}

std::int64_t RecordFileBase::readFields(int key, const void* from, int equal, std::int64_t limit,
                                        const FieldSet& only, void* into,
                                        const std::function<bool(RecNo)>& visit) {
  Impl& m = *impl_;
  std::vector<int> columnOf;
  const std::string columns = m.narrowColumns(only, columnOf);
  // A busy file is waited for before the first record; after it the records
  // read have been visited, and only the caller can start again.
  Statement* st = nullptr;
  const bool any = m.patiently([&] {
    m.ensureOpen();
    std::string where;
    std::vector<Value> params;
    if (!m.rangeWhere(key, from, equal, where, params)) return false;
    st = &m.statement("SELECT " + columns + " FROM " + m.tableName() + where +
                      orderBy(m.keys[static_cast<std::size_t>(key)], true) + " LIMIT ?");
    for (std::size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
    st->bind(static_cast<int>(params.size()) + 1,
             limit == std::numeric_limits<std::int64_t>::max() ? -1 : limit);
    const int rc = st->step();
    if (rc == SQLITE_ROW) return true;
    st->reset();
    if (rc != SQLITE_DONE) m.fail(rc);
    return false;
  });
  if (!any) return 0;
  Statement::Use use(*st);
  for (std::int64_t read = 1;; ++read) {
    const Row row = st->row();
    m.access.readSome(into, row, columnOf);
    ++m.recordsRead;
    if (!visit(row.integer(0))) return read;
    const int rc = st->step();
    if (rc == SQLITE_DONE) return read;
    if (rc != SQLITE_ROW) m.fail(rc);
  }
}

Sums RecordFileBase::sumFields(int key, const void* from, int equal, std::int64_t limit,
                               const FieldSet& of) {
  Impl& m = *impl_;
  std::string columns, sums = "COUNT(*)";
  for (int p : of.positions()) {
    const FieldInfo& f = m.layout[static_cast<std::size_t>(p)];
    columns += (columns.empty() ? "" : ", ") + ident(f.name);
    sums += ", SUM(" + summand(f) + ")";
  }
  return m.patiently([&] {
    m.ensureOpen();
    Sums out;
    out.of.assign(of.positions().size(), 0);
    std::string where;
    std::vector<Value> params;
    if (!m.rangeWhere(key, from, equal, where, params)) return out;
    // Only a limit needs the order: without one the sums are over the whole range.
    const bool limited = limit != std::numeric_limits<std::int64_t>::max();
    Statement& st = m.statement(
        "SELECT " + sums + " FROM " +
        (limited ? "(SELECT " + (columns.empty() ? ident("RECNO") : columns) + " FROM " +
                       m.tableName() + where +
                       orderBy(m.keys[static_cast<std::size_t>(key)], true) + " LIMIT ?)"
                 : m.tableName() + where));
    Statement::Use use(st);
    for (std::size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
    if (limited) st.bind(static_cast<int>(params.size()) + 1, limit);
    const int rc = st.step();
    if (rc != SQLITE_ROW) m.fail(rc);
    const Row row = st.row();
    out.records = row.integer(0);
    for (std::size_t i = 0; i < out.of.size(); ++i)
      out.of[i] = row.integer(static_cast<int>(i) + 1);
    return out;
  });
}

bool RecordFileBase::add(RecNo recno) {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    m.suspend();
    const bool numbered = recno != 0;
    Statement& st = m.statement(m.insertSql(numbered));
    m.bindValues(st);
    if (numbered) st.bind(static_cast<int>(m.layout.size()) + 1, recno);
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
    Statement& st = m.statement(m.updateSql());
    m.bindValues(st);
    st.bind(static_cast<int>(m.layout.size()) + 1, recno);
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
    Statement& st = m.statement("DELETE FROM " + m.tableName() + " WHERE \"RECNO\" = ?");
    st.bind(1, recno);
    return m.write(st);
  });
}

std::int64_t RecordFileBase::records() {
  Impl& m = *impl_;
  return m.patiently([&] {
    m.ensureOpen();
    Statement& st = m.statement("SELECT COUNT(*) FROM " + m.tableName());
    Statement::Use use(st);
    int rc = st.step();
    if (rc != SQLITE_ROW) m.fail(rc);
    m.error = NoError;
    return st.row().integer(0);
  });
}

void RecordFileBase::clear(Clear mode) {
  impl_->access.clear(impl_->buffer, mode);
}

std::string RecordFileBase::image() const {
  return impl_->access.image(impl_->buffer);
}

FieldSet::FieldSet(const std::vector<FieldInfo>& layout, std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    auto it = std::find_if(layout.begin(), layout.end(),
                           [&](const FieldInfo& f) { return f.name == name; });
    if (it == layout.end()) throw std::logic_error("no field " + std::string(name));
    positions_.push_back(static_cast<int>(it - layout.begin()));
  }
}

}  // namespace data
