// The record store: keyed record files, one buffer per file, stable record
// numbers, reading in the order of any key, and transactions over several
// files. This header is the store's whole interface; how the files are kept
// is the backend's business (store_sqlite.h), so no caller depends on it.
//
// Every write is committed to disk before the call returns, unless it is part
// of a larger Transaction, which commits all its writes together.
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
// The files are shared: other programs may read and write them at the same
// time. A sequence being read holds the file's read lock until it is
// repositioned, written, closed or released with releaseRead().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/layout.h"
#include "data/types.h"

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

// How long an operation waits for a file another program keeps busy before
// it asks the busy hook or gives up with FileLockedErr.
inline constexpr int BusyTimeoutMs = 2000;

// Asked when a file stayed busy through the busy timeout: true tries the
// operation again, false gives up with the FileError; it may also throw
// (BusyCancelled).
using BusyHook = std::function<bool(const FileError& busy)>;

class RecordFileBase;

// What several record files of a club share so that one transaction can span
// them: its writes to all of them are committed all or none.
class Connection {
 public:
  // anchor: a file (made when missing) in the directory of the record files,
  // which the connection keeps for its transactions; name: the label a
  // failure of the connection itself is reported under.
  Connection(std::filesystem::path anchor, std::string name);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens a transaction level. Levels nest; the outermost takes the write
  // lock of every file at once, so that it never finds a file busy half way,
  // after it has read. Throws FileError on failure (a busy file under its own
  // label).
  void begin();
  // A level that only reads, ended by commit() or rollback(): the outermost
  // takes the read lock of every file at once, so that no other program
  // writes any of them meanwhile and none is found busy half way. A busy file
  // throws FileError under its label with nothing begun.
  void beginRead();
  // Ends the innermost level; only the outermost commit reaches the disk. A
  // commit that fails throws FileError and leaves the level open, to be
  // retried or rolled back.
  void commit();
  // Undoes the innermost level's writes and ends it; nothing when none is open.
  void rollback() noexcept;
  // How many levels are open.
  int depth() const;

  // Makes the file at path, under its label schema, one the connection
  // serves from its first use on (no file can join inside a transaction).
  void expect(std::filesystem::path path, std::string schema);

 private:
  friend class RecordFileBase;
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
  // Commits the transaction's writes.
  void commit() {
    conn_.commit();
    open_ = false;
  }
  // Undoes the transaction's writes.
  void rollback() {
    open_ = false;
    conn_.rollback();
  }

 private:
  Connection& conn_;
  bool open_ = true;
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

// Some fields of a record type, by the names of its layout ("TOTAL",
// "SCORE1": a run one name per element), for reading only those fields of
// its records or summing them. A name the layout lacks throws
// std::logic_error.
class FieldSet {
 public:
  FieldSet(const std::vector<FieldInfo>& layout, std::span<const std::string_view> names);
  // The fields' positions in the layout, in the order named.
  const std::vector<int>& positions() const { return positions_; }

 private:
  std::vector<int> positions_;
};

// A FieldSet of record type R.
template <class R>
struct Fields : FieldSet {
  Fields(std::initializer_list<std::string_view> names)
      : FieldSet(layoutOf<R>(), {names.begin(), names.size()}) {}
  explicit Fields(std::span<const std::string_view> names) : FieldSet(layoutOf<R>(), names) {}
};

// A stretch of a file along one of its keys: the records that set(key) with
// the key values of `from` and then next() would read, as long as their first
// `equal` key fields hold the values of `from` (text compared as the key
// compares it); at most `limit` of them.
template <class R>
struct Range {
  typename R::Key key;
  const R& from;
  int equal = 0;
  std::int64_t limit = std::numeric_limits<std::int64_t>::max();
};

// What RecordFile::sum gives: how many records the range holds, and the sum
// over them of each field asked for, in the order asked, in whole units of
// the field (a DECIMAL(3,1) in tenths), each record's value cut or rounded
// to them as a buffer reads it.
struct Sums {
  std::int64_t records = 0;
  std::vector<std::int64_t> of;
};

// How the store reaches the fields of a record type's buffers; the store
// defines one for every record type of records.h.
class RecordType;
template <class R>
const RecordType& recordType();

class RecordFileBase {
 public:
  virtual ~RecordFileBase();
  RecordFileBase(const RecordFileBase&) = delete;
  RecordFileBase& operator=(const RecordFileBase&) = delete;

  // The file's label ("PLAYER"), under which its failures are reported.
  const std::string& label() const;
  // The file's name in its directory ("PLAYER.dat").
  const std::string& fileName() const;

  // The directory a file not yet open is opened from on its first use.
  void setDirectory(const std::filesystem::path& dir);
  // That directory.
  const std::filesystem::path& directory() const;
  // Makes the file one of those conn serves (before it is first opened), so
  // that a Transaction on conn includes its writes. Unshared, a file has a
  // connection of its own.
  void share(std::shared_ptr<Connection> conn);
  // The connection the file's writes go through: the one it shares, or its
  // own (the file is opened for it).
  Connection& connection();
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
  // Closes the file; the next operation opens it again.
  void close();
  // True while the file is open.
  bool isOpen() const;

  // Every operation below opens the file first when it is not open; a missing
  // file then throws FileError with error 2.

  // The outcome of the last operation that reports one: 0, or the expected
  // outcome (30 to 40) that made it return false.
  int error() const;
  // The text of error().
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
  // Reads the records that set(key) and next() would read, in turn, each
  // with only the key's fields into the buffer, and calls visit(recno) after
  // each until it returns false. The file's position and pointer() are left
  // as they were. Returns how many were read.
  std::int64_t readKeys(int key, const std::function<bool(RecNo)>& visit);
  // How many records the file has read into a buffer along a key (next(),
  // previous(), RecordFile::read); it only grows, so the difference tells
  // what a procedure read.
  std::int64_t recordsRead() const;

  // Stores the buffer as a new record, numbered recno when it is given;
  // false with error 40 when a record has that number already.
  bool add(RecNo recno = 0);
  // Rewrites / deletes record number recno (as pointer() gave it when the
  // record was read), whatever was read since; error 33 when it is gone.
  bool put(RecNo recno);
  bool del(RecNo recno);
  // The record number of the record last read or added.
  RecNo pointer() const;
  // How many records the file holds.
  std::int64_t records();

  // Ends the running read, keeping its position, so that the file's read
  // lock is not held while the program waits.
  void releaseRead();

  // CLEAR of the whole buffer.
  void clear(Clear mode = Clear::Blank);

  // A copy of the buffer, to put back after a save that did not happen.
  class BufferCopy {
   public:
    virtual ~BufferCopy() = default;
    // Puts the copy back into the buffer.
    virtual void restore() const = 0;
  };
  // A copy of the buffer as it is now.
  virtual std::unique_ptr<BufferCopy> copyBuffer() const = 0;

  // The record image the checksum sums, at the layout's offsets.
  std::string image() const;

 protected:
  // The file of the record type `type` with the given layout and keys,
  // working on the buffer at `buffer`.
  RecordFileBase(const char* label, const char* fileName, const std::vector<FieldInfo>& layout,
                 const std::vector<KeyDef>& keys, const RecordType& type, void* buffer);
  // RecordFile::get(R::Key) by the key's number.
  bool getByKey(int key);
  // RecordFile::getEach on untyped records.
  std::size_t getEachFields(std::span<const RecNo> recnos, const FieldSet& only,
                            const std::function<bool(RecNo)>& visit);
  // RecordFile::read and RecordFile::sum on untyped records.
  std::int64_t readFields(int key, const void* from, int equal, std::int64_t limit,
                          const FieldSet& only, void* into,
                          const std::function<bool(RecNo)>& visit);
  Sums sumFields(int key, const void* from, int equal, std::int64_t limit, const FieldSet& of);

 private:
  friend class Connection;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The record file of record type R, working on the buffer rec.
template <class R>
class RecordFile : public RecordFileBase {
 public:
  explicit RecordFile(R& rec)
      : RecordFileBase(R::Label, R::FileName, layoutOf<R>(), R::keys(), recordType<R>(), &rec),
        rec_(rec) {}

  using RecordFileBase::get;
  // GET by the key value in the buffer (the first in key order for a key with
  // duplicates).
  bool get(typename R::Key key) { return getByKey(static_cast<int>(key)); }
  // GET by record number of the fields `only` of each record of `recnos` in
  // turn, in their order, in one query: visit(recno) is called after each,
  // and returns false to stop; a number without a record is passed over.
  // The rest of the buffer is left as it was, pointer() too, and visit may
  // not use this file meanwhile. Returns how many of recnos were dealt with,
  // the one visit stopped at included. For a run over many records that use
  // a few fields each.
  template <class Visit>
  std::size_t getEach(std::span<const RecNo> recnos, const Fields<R>& only, Visit&& visit) {
    return getEachFields(recnos, only, std::forward<Visit>(visit));
  }

  // Reads the fields `only` of each record of `range` in turn into `into`,
  // in key order, and calls visit(recno) after each; visit returns false to
  // stop, and may not use this file meanwhile. The rest of `into`, the
  // buffer, the file's position and pointer() are left as they were. Returns
  // how many records were read.
  template <class Visit>
  std::int64_t read(const Range<R>& range, const Fields<R>& only, R& into, Visit&& visit) {
    return readFields(static_cast<int>(range.key), &range.from, range.equal, range.limit, only,
                      &into, std::forward<Visit>(visit));
  }

  // The sums of the fields `of` (integers and decimals; anything else throws
  // std::logic_error) over the records of `range`, without reading the
  // records into a buffer. A value beyond its field's range (written by
  // another program) counts as it stands: a sum cannot wrap.
  Sums sum(const Range<R>& range, const Fields<R>& of) {
    return sumFields(static_cast<int>(range.key), &range.from, range.equal, range.limit, of);
  }

  std::unique_ptr<BufferCopy> copyBuffer() const override {
    struct Copy : BufferCopy {
      R& target;
      R saved;
      explicit Copy(R& r) : target(r), saved(r) {}
      void restore() const override { target = saved; }
    };
    return std::make_unique<Copy>(rec_);
  }

 private:
  R& rec_;
};

}  // namespace data
