// Keyed record files: one buffer per file, stable record numbers, reading in
// the order of any key. Each file is an SQLite database in the club directory
// holding one table named by the file's label, one column per field; every
// write is one transaction, committed to disk before the call returns, unless
// it is part of a larger Transaction, which commits all its writes together.
//
// Expected outcomes (a record not found, the end of a key, a duplicate key)
// are returned as false with error() telling which. Anything else (the disk,
// a damaged or foreign file) throws FileError, which ends in the file-error
// stop of the program. A file that another program keeps busy is waited for
// up to the busy timeout; then the file's busy hook is asked whether to try
// again, and without one (or inside a transaction, which must start again
// instead) the operation throws FileError with FileLockedErr.
//
// Key order: ascending in every component; text compares without regard to
// the case of a to z, numbers by signed value, and records with equal key
// values come in record-number order.
//
// The files are opened shared: other programs may read and write them at the
// same time. A sequence being read holds the file's read lock until it is
// repositioned, written, closed or released with releaseRead().
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/layout.h"
#include "data/types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace data {

// Error codes of the record-file service.
enum ErrorCode : int {
  NoError = 0,
  FileNotFoundErr = 2,
  AccessDeniedErr = 5,
  EntryNotFoundErr = 30,       // memory table
  RecordNotAvailableErr = 33,  // reading past either end; nothing read to rewrite
  RecordNotFoundErr = 35,      // GET found nothing
  DuplicateKeyErr = 40,
  InvalidFileErr = 90,  // not a record file of this kind
  DamagedFileErr = 91,
  DiskErr = 92,
  DiskFullErr = 93,
  FileLockedErr = 94,  // another program holds the file
};

// "FILE NOT FOUND", "CREATES DUPLICATE KEY", ...; empty for 0.
std::string errorText(int code);

// A failure of the file itself. label is the file's label, detail what the
// storage reported.
struct FileError : std::runtime_error {
  FileError(std::string label, int code, std::string detail);
  std::string label;
  int code;
  std::string detail;
};

// The user gave up on a file another program keeps busy. Thrown through
// whatever he was doing back to the screen he started it from; what was
// written before stays, and a write in progress is undone whole.
struct BusyCancelled : std::runtime_error {
  BusyCancelled() : std::runtime_error("busy file given up") {}
};

// How long a statement waits for a file another program keeps busy before
// it asks the busy hook or gives up with FileLockedErr.
inline constexpr int BusyTimeoutMs = 2000;

// Asked when a file stayed busy through the busy timeout: true tries the
// operation again, false gives up with the FileError; it may also throw
// (BusyCancelled).
using BusyHook = std::function<bool(const FileError& busy)>;

// The name of the SQLite VFS the record files are opened with; empty for the
// default. Tests name a fault-injecting one.
void useVfs(std::string name);
// The VFS useVfs named, for other connections to the same files.
const std::string& vfsInUse();

class RecordFileBase;

// One SQLite connection that several record files of a club share, each file
// attached under its label, so that one transaction can span them: SQLite
// commits a transaction over several files all or none, through a
// super-journal it keeps beside the connection's anchor file for the moment
// of the commit.
class Connection {
 public:
  // anchor: an SQLite file (made when missing) in the directory of the record
  // files; name: the label a failure of the connection itself is reported under.
  Connection(std::filesystem::path anchor, std::string name);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Transactions nest; only the outermost commit reaches the disk, and a
  // rollback undoes its own level only. The outermost level takes the write
  // lock of every file at once, so that it never finds a file busy half way,
  // after it has read. begin() and commit() throw FileError on failure (a
  // busy file under its own label); a commit that fails leaves the level
  // open, to be retried or rolled back.
  void begin();
  // A level that only reads, ended by commit() or rollback(): the outermost
  // takes the read lock of every file at once, so that no other program
  // writes any of them meanwhile and none is found busy half way. A busy file
  // throws FileError under its label with nothing begun.
  void beginRead();
  void commit();
  void rollback() noexcept;
  int depth() const { return depth_; }

  // Gives up every read lock held by a sequence of one of the files.
  void releaseReads();

  // A file the connection serves: attached under schema as soon as the
  // connection opens, if it exists then, since no file can be attached
  // inside a transaction.
  void expect(std::filesystem::path path, std::string schema);

 private:
  friend class RecordFileBase;
  // The open connection, with every expected file that exists attached once
  // it can be (not inside a transaction).
  sqlite3* db();
  sqlite3* handle();
  void exec(const std::string& sql, const std::string& label);
  // The label of the first file that another program keeps from being
  // written now; the connection's name when none does any more.
  std::string busyLabel() const;
  // Attaches path under schema unless it is already.
  void attach(const std::filesystem::path& path, const std::string& schema);
  void detach(const std::string& schema);
  void configure(const std::string& schema);
  void join(RecordFileBase& file);
  void leave(RecordFileBase& file);
  // The label a failing commit is reported under: the first file written.
  void writing(const std::string& label);
  const std::string& reportedLabel() const { return writer_.empty() ? name_ : writer_; }

  std::filesystem::path anchor_;
  std::string name_, writer_;
  sqlite3* db_ = nullptr;
  int depth_ = 0;
  bool expectedAttached_ = false;
  std::vector<std::pair<std::filesystem::path, std::string>> attached_, expected_;
  std::vector<RecordFileBase*> files_;
};

// How CLEAR fills a buffer: numbers 0 and strings blank, or every field at its
// lowest or highest value (for positioning a key at either end).
enum class Clear { Blank, Lowest, Highest };

// CLEAR of one field: clearField(SCO.NEGDATE, Clear::Lowest) before a SET
// starts a player's rounds at the newest.
template <class T>
void clearField(T& f, Clear mode) {
  if constexpr (std::is_arithmetic_v<T>) {
    f = mode == Clear::Blank    ? T{}
        : mode == Clear::Lowest ? std::numeric_limits<T>::lowest()
                                : std::numeric_limits<T>::max();
  } else if constexpr (requires { T::maxUnits(); }) {
    f = T::fromUnits(mode == Clear::Blank    ? 0
                     : mode == Clear::Lowest ? -T::maxUnits()
                                             : T::maxUnits());
  } else {
    if (mode == Clear::Blank) f = std::string_view{};
    if (mode == Clear::Lowest) f.setLowest();
    if (mode == Clear::Highest) f.setHighest();
  }
}

// One field's value as the table holds it. Lowest and Highest stand for a
// string field set to its extreme by CLEAR, below or above every text.
struct Value {
  enum class Kind : std::uint8_t { Integer, Real, Text, Lowest, Highest };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;  // UTF-8, without trailing blanks
};

// The columns of the row a statement stands on, read into field types.
class Row {
 public:
  explicit Row(sqlite3_stmt* st) : st_(st) {}
  std::int64_t integer(int col) const;
  double real(int col) const;
  std::string text(int col) const;  // code page 437

 private:
  sqlite3_stmt* st_;
};

namespace detail {

// Visits every field of a record, runs element by element and the memo as a
// field; D provides field(name, f).
template <class D>
struct EachField {
  template <class T, std::size_t N>
  void run(const char* name, Run<T, N>& r, int first = 1, int last = static_cast<int>(N)) {
    for (int i = first; i <= last; ++i) static_cast<D*>(this)->field(name, r(i));
  }
  template <std::size_t N>
  void memo(const char* name, Str<N>& m) {
    static_cast<D*>(this)->field(name, m);
  }
};

struct Clearer : EachField<Clearer> {
  Clear mode;
  explicit Clearer(Clear m) : mode(m) {}
  template <class T>
  void field(const char*, T& f) {
    clearField(f, mode);
  }
};

void setText(Value& v, std::string_view chars);

struct ValueWriter : EachField<ValueWriter> {
  std::vector<Value>& out;
  std::size_t n = 0;
  explicit ValueWriter(std::vector<Value>& o) : out(o) {}

  template <class T>
  void field(const char*, T& f) {
    if (out.size() <= n) out.resize(n + 1);
    Value& v = out[n++];
    if constexpr (std::is_integral_v<T>) {
      v.kind = Value::Kind::Integer;
      v.integer = f;
    } else if constexpr (std::is_floating_point_v<T>) {
      v.kind = Value::Kind::Real;
      v.real = f;
    } else if constexpr (requires { T::maxUnits(); }) {
      if constexpr (T::places == 0) {
        v.kind = Value::Kind::Integer;
        v.integer = f.units();
      } else {
        v.kind = Value::Kind::Real;
        v.real = f.value();
      }
    } else {
      // The text too for an extreme: a buffer written as CLEAR left it
      // stores those characters, not the text of an earlier record.
      setText(v, f.raw());
      v.kind = f.isLowest()    ? Value::Kind::Lowest
               : f.isHighest() ? Value::Kind::Highest
                               : Value::Kind::Text;
    }
  }
};

// Reads a row into the buffer; a number beyond the field's range (written by
// another program) is held at the field's limit.
struct RowReader : EachField<RowReader> {
  const Row& row;
  int col;
  RowReader(const Row& r, int firstCol) : row(r), col(firstCol) {}

  template <class T>
  void field(const char*, T& f) {
    if constexpr (std::is_integral_v<T>) {
      f = static_cast<T>(std::clamp<std::int64_t>(row.integer(col++), std::numeric_limits<T>::min(),
                                                  std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
      f = row.real(col++);
    } else if constexpr (requires { T::maxUnits(); }) {
      f = row.real(col++);
    } else {
      f = row.text(col++);
    }
  }
};

// The record image: fields packed at their offsets, integers little-endian,
// REAL as IEEE 754 double, DECIMAL as packed BCD (sign nibble first: 0 plus,
// 0xD minus), strings as their characters. The memo is not part of it.
struct ImageWriter : EachField<ImageWriter> {
  std::string& out;
  explicit ImageWriter(std::string& o) : out(o) {}

  void bytes(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  template <class T>
  void field(const char*, T& f) {
    if constexpr (std::is_integral_v<T>) {
      bytes(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(f)), sizeof(T));
    } else if constexpr (std::is_floating_point_v<T>) {
      bytes(std::bit_cast<std::uint64_t>(f), 8);
    } else if constexpr (requires { T::maxUnits(); }) {
      decimal(f.units(), (T::digits + 2) / 2);
    } else {
      out += f.raw();
    }
  }
  template <std::size_t N>
  void memo(const char*, Str<N>&) {}
  void decimal(std::int64_t units, int size);
};

// A table or column name as the SQL of the record files quotes it.
std::string ident(const std::string& name);

}  // namespace detail

class RecordFileBase {
 public:
  virtual ~RecordFileBase();
  RecordFileBase(const RecordFileBase&) = delete;
  RecordFileBase& operator=(const RecordFileBase&) = delete;

  const std::string& label() const;
  const std::string& fileName() const;

  // The directory a file not yet open is opened from on its first use.
  void setDirectory(const std::filesystem::path& dir);
  // Makes the file one of those conn serves (before it is first opened), so
  // that a Transaction on conn includes its writes. Unshared, a file has a
  // connection of its own.
  void share(std::shared_ptr<Connection> conn);
  // The connection the file's writes go through: the one it shares, or its
  // own (the file is opened for it).
  Connection& connection();
  const std::filesystem::path& directory() const;
  // Called around a rebuild of the keys when a file is opened: with true
  // before the rebuild starts, with false when it is done.
  void onRebuild(std::function<void(const RecordFileBase&, bool starting)> hook);
  // Asked when an operation outside a transaction finds the file busy for
  // longer than the busy timeout.
  void onBusy(BusyHook hook);

  // Opens dir/fileName() (and makes dir the file's directory). A missing file
  // is error 2 (false) unless create is set, when an empty one is made. A file
  // that is not this record file throws. Keys found missing or out of step
  // are rebuilt.
  bool open(const std::filesystem::path& dir, bool create = false);
  void close();
  bool isOpen() const;

  // Every operation below opens the file first when it is not open; a missing
  // file then throws FileError with error 2.

  int error() const;
  std::string errorText() const { return data::errorText(error()); }

  // GET by record number. GET by key is RecordFile::get(R::Key). A GET does
  // not move a sequence being read.
  bool get(RecNo recno);
  // SET: the next next() reads the first record whose key is >= the buffer's
  // key values; previous() the last one below them.
  void set(int key);
  // SET to the start of the key: next() reads the first record, previous() the last.
  void setFirst(int key);
  // Positions on the record in the buffer (its key values and the record
  // number pointer()), so that next() reads it again and previous() the one
  // before it.
  void setAt(int key);
  // Read the record after / before the one last read along the key. Past the
  // end the file stands after its last record (previous() reads it), past
  // the start before its first.
  bool next();
  bool previous();
  // Moves n records along the current key (back for negative n) without
  // reading them into the buffer; next() then reads the record after the last
  // one passed.
  bool skip(int n);
  // True when the last next(), previous() or skip() ran past the end of the key.
  bool eof() const;
  // How many records next() and previous() have read into the buffer; it only
  // grows, so the difference tells what a procedure read.
  std::int64_t recordsRead() const;

  // Stores the buffer as a new record, numbered recno when it is given;
  // false with error 40 when a record has that number already.
  bool add(RecNo recno = 0);
  // Rewrites / deletes record number recno (as pointer() gave it when the
  // record was read), whatever was read since; error 33 when it is gone.
  bool put(RecNo recno);
  bool del(RecNo recno);
  RecNo pointer() const;  // record number of the record last read or added
  std::int64_t records();

  // Ends the running read, keeping its position, so that the file's read
  // lock is not held while the program waits.
  void releaseRead();

  void clear(Clear mode = Clear::Blank);
  // Every write is atomic and a record is rewritten by its number, so a
  // record needs no lock of its own.
  void hold() {}
  void release() {}

  // A copy of the buffer, to put back after a save that did not happen.
  class BufferCopy {
   public:
    virtual ~BufferCopy() = default;
    virtual void restore() const = 0;
  };
  virtual std::unique_ptr<BufferCopy> copyBuffer() const = 0;

  // The record image the checksum sums, at the layout's offsets.
  virtual std::string image() const = 0;

 protected:
  RecordFileBase(const char* label, const char* fileName, const std::vector<FieldInfo>& layout,
                 const std::vector<KeyDef>& keys);
  bool getByKey(int key);
  // Every field of the buffer, in layout order.
  virtual void toValues(std::vector<Value>& out) const = 0;
  // Fills the buffer from a row whose field columns start at firstCol.
  virtual void fromRow(const Row& row, int firstCol) = 0;
  virtual void clearBuffer(Clear mode) = 0;

 private:
  friend class Connection;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A transaction on a connection: every write of the files it serves, from
// construction to commit(), is committed together, or none is. Destroyed
// without commit() it rolls back.
class Transaction {
 public:
  explicit Transaction(Connection& conn) : conn_(conn) { conn_.begin(); }
  ~Transaction() {
    if (open_) conn_.rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    conn_.commit();
    open_ = false;
  }
  void rollback() {
    open_ = false;
    conn_.rollback();
  }

 private:
  Connection& conn_;
  bool open_ = true;
};

// The record file of record type R, working on the buffer rec.
template <class R>
class RecordFile : public RecordFileBase {
 public:
  explicit RecordFile(R& rec)
      : RecordFileBase(R::Label, R::FileName, layoutOf<R>(), R::keys()), rec_(rec) {}

  using RecordFileBase::get;
  // GET by the key value in the buffer (the first in key order for a key with
  // duplicates).
  bool get(typename R::Key key) { return getByKey(static_cast<int>(key)); }

  std::unique_ptr<BufferCopy> copyBuffer() const override {
    struct Copy : BufferCopy {
      R& target;
      R saved;
      explicit Copy(R& r) : target(r), saved(r) {}
      void restore() const override { target = saved; }
    };
    return std::make_unique<Copy>(rec_);
  }

  std::string image() const override {
    std::string out;
    out.reserve(R::Size);
    detail::ImageWriter w(out);
    rec_.fields(w);
    return out;
  }

 protected:
  void toValues(std::vector<Value>& out) const override {
    detail::ValueWriter w(out);
    rec_.fields(w);
  }
  void fromRow(const Row& row, int firstCol) override {
    detail::RowReader r(row, firstCol);
    rec_.fields(r);
  }
  void clearBuffer(Clear mode) override {
    detail::Clearer c(mode);
    rec_.fields(c);
  }

 private:
  // fields() is the one visitor entry for reading and writing the buffer, so
  // even the const members reach it through this reference.
  R& rec_;
};

}  // namespace data
