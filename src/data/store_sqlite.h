// The store's backend: every record file is an SQLite database holding one
// table named by the file's label, a column per field (RECNO first, the
// record number), an index per key. For the store's own files and for the
// export, which reads the same files; nothing above the data layer includes
// it.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/layout.h"
#include "data/store.h"
#include "data/types.h"

namespace data {

// The name of the SQLite VFS the record files are opened with; empty for the
// default. Tests name a fault-injecting one.
void useVfs(std::string name);
// That VFS for sqlite3_open_v2: nullptr for the default.
const char* vfs();
// The VFS useVfs named, for other connections to the same files.
const std::string& vfsInUse();

// The error code of the record-file service for an SQLite result code.
int codeOf(int rc);

// A table or column name as the SQL of the record files quotes it.
std::string ident(const std::string& name);

// The select list of every field of a record, RECNO first.
std::string selectList(const std::vector<FieldInfo>& layout);
// ORDER BY the components of key k and then RECNO, ascending or descending.
std::string orderBy(const KeyDef& k, bool forward);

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
  // The column as stored, with the kind a field of type f reads it as.
  Value value(int col, const FieldInfo& f) const;

 private:
  sqlite3_stmt* st_;
};

// A prepared statement, from prepare to finalise: bound, stepped through its
// rows, reset after each use, finalised with the object.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(st_); }
  Statement(Statement&& o) noexcept : st_(std::exchange(o.st_, nullptr)) {}
  Statement& operator=(Statement&& o) noexcept {
    std::swap(st_, o.st_);
    return *this;
  }

  // Prepares sql on db: SQLITE_OK, or the error. kept: the statement is used
  // again and again.
  int prepare(sqlite3* db, std::string_view sql, bool kept = false);

  // Binds parameter i (from 1).
  void bind(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
  void bind(int i, std::string_view utf8) {
    sqlite3_bind_text(st_, i, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, const Value& v);

  // SQLITE_ROW on a row to read, SQLITE_DONE after the last, else the error.
  int step() { return sqlite3_step(st_); }
  // The row the statement stands on.
  Row row() const { return Row(st_); }
  // Ends the running use, giving up what it holds (a read lock); the
  // bindings stay.
  void reset() { sqlite3_reset(st_); }

  // Resets the statement when a use of it ends, so that no statement keeps a
  // read open behind the caller's back.
  class Use {
   public:
    explicit Use(Statement& st) : st_(st) {}
    ~Use() { st_.reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    Statement& st_;
  };

 private:
  sqlite3_stmt* st_ = nullptr;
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

// The fields into values, in layout order; with `only`, just those at the
// layout positions it flags.
struct ValueWriter : EachField<ValueWriter> {
  std::vector<Value>& out;
  const std::vector<char>* only;
  std::size_t n = 0;
  ValueWriter(std::vector<Value>& o, const std::vector<char>* w) : out(o), only(w) {}

  template <class T>
  void field(const char*, T& f) {
    if (out.size() <= n) out.resize(n + 1);
    if (only != nullptr && (*only)[n] == 0) {
      ++n;
      return;
    }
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

// One column into field f; a number beyond the field's range (written by
// another program) is held at the field's limit.
template <class T>
void readColumn(const Row& row, int col, T& f) {
  if constexpr (std::is_integral_v<T>) {
    f = static_cast<T>(std::clamp<std::int64_t>(row.integer(col), std::numeric_limits<T>::min(),
                                                std::numeric_limits<T>::max()));
  } else if constexpr (std::is_floating_point_v<T>) {
    f = row.real(col);
  } else if constexpr (requires { T::maxUnits(); }) {
    f = row.real(col);
  } else {
    f = row.text(col);
  }
}

// Reads a row into the buffer, one column per field from firstCol on.
struct RowReader : EachField<RowReader> {
  const Row& row;
  int col;
  RowReader(const Row& r, int firstCol) : row(r), col(firstCol) {}

  template <class T>
  void field(const char*, T& f) {
    readColumn(row, col++, f);
  }
};

// Reads the fields a narrow query selected: the field at layout position p
// from column columnOf[p], none where that is negative.
struct SomeFieldsReader : EachField<SomeFieldsReader> {
  const Row& row;
  const std::vector<int>& columnOf;
  std::size_t n = 0;
  SomeFieldsReader(const Row& r, const std::vector<int>& c) : row(r), columnOf(c) {}

  template <class T>
  void field(const char*, T& f) {
    const int col = columnOf[n++];
    if (col >= 0) readColumn(row, col, f);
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

}  // namespace detail

// What the store does with the buffers of one record type, through its
// field list.
class RecordType {
 public:
  virtual ~RecordType() = default;
  // Every field of rec, in layout order; with `only`, those at the layout
  // positions it flags, the others left as they were.
  virtual void values(const void* rec, std::vector<Value>& out,
                      const std::vector<char>* only) const = 0;
  // Fills rec from a row whose field columns start at firstCol.
  virtual void read(void* rec, const Row& row, int firstCol) const = 0;
  // Fills the fields of rec at the layout positions p with columnOf[p] >= 0
  // from that column of the row.
  virtual void readSome(void* rec, const Row& row, const std::vector<int>& columnOf) const = 0;
  virtual void clear(void* rec, Clear mode) const = 0;
  virtual std::string image(const void* rec) const = 0;
};

// fields() is the one visitor entry for reading and writing a record, so
// even the const members reach it through a mutable reference.
template <class R>
class RecordTypeOf final : public RecordType {
 public:
  void values(const void* rec, std::vector<Value>& out,
              const std::vector<char>* only) const override {
    detail::ValueWriter w(out, only);
    mut(rec).fields(w);
  }
  void read(void* rec, const Row& row, int firstCol) const override {
    detail::RowReader r(row, firstCol);
    static_cast<R*>(rec)->fields(r);
  }
  void readSome(void* rec, const Row& row, const std::vector<int>& columnOf) const override {
    detail::SomeFieldsReader r(row, columnOf);
    static_cast<R*>(rec)->fields(r);
  }
  void clear(void* rec, Clear mode) const override {
    detail::Clearer c(mode);
    static_cast<R*>(rec)->fields(c);
  }
  std::string image(const void* rec) const override {
    std::string out;
    out.reserve(R::Size);
    detail::ImageWriter w(out);
    mut(rec).fields(w);
    return out;
  }

 private:
  static R& mut(const void* rec) { return *static_cast<R*>(const_cast<void*>(rec)); }
};

// Instantiated for every record type in store_records.cpp.
template <class R>
const RecordType& recordType() {
  static const RecordTypeOf<R> type;
  return type;
}

}  // namespace data
