// Keyed record files: one buffer per file, stable record numbers, reading in
// the order of any key. Each file is an SQLite database in the club directory
// holding one table; every write is one transaction.
//
// Expected outcomes (a record not found, the end of a key, a duplicate key)
// are returned as false with error() telling which. Anything else (the disk,
// a damaged or foreign file) throws FileError, which ends in the file-error
// stop of the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/layout.h"

namespace data {

using RecNo = std::int32_t;

// Error codes of the record-file service.
enum ErrorCode : int {
  NoError = 0,
  FileNotFoundErr = 2,
  EntryNotFoundErr = 30,      // memory table
  RecordNotAvailableErr = 33, // reading past either end
  RecordNotFoundErr = 35,     // GET found nothing
  DuplicateKeyErr = 40,
  KeysNeedRebuildErr = 46,
  KeysOutOfStepErr = 56,
  InvalidFileErr = 90,        // not a record file, or damaged
  FileSystemErr = 91,         // the disk refused
};

// "FILE NOT FOUND", "CREATES DUPLICATE KEY", ...
std::string errorText(int code);

struct FileError : std::runtime_error {
  FileError(std::string label, int code, std::string detail);
  std::string label;
  int code;
  std::string detail;
};

// How CLEAR fills a buffer: numbers 0 and strings blank, or every field at its
// lowest or highest value (for positioning a key at either end).
enum class Clear { Blank, Lowest, Highest };

class RecordFileBase {
 public:
  virtual ~RecordFileBase();
  RecordFileBase(const RecordFileBase&) = delete;
  RecordFileBase& operator=(const RecordFileBase&) = delete;

  const std::string& label() const;
  const std::string& fileName() const;

  // Opens dir/fileName(). A missing file is error 2 (false) unless create is
  // set, when an empty one is made. A file that is not this record file throws.
  bool open(const std::filesystem::path& dir, bool create = false);
  void close();
  bool isOpen() const;

  int error() const;
  std::string errorText() const { return data::errorText(error()); }

  // GET by the key value in the buffer (the first in key order for a key with duplicates).
  bool get(int key);
  // GET by record number.
  bool get(RecNo recno);
  // SET: the next next() reads the first record whose key is >= the buffer's
  // key values; previous() the last one below them.
  void set(int key);
  // SET to the start of the key: next() reads the first record, previous() the last.
  void setFirst(int key);
  // Positions on the record in the buffer (its key values and record number),
  // so that next() reads it again and previous() the one before it.
  void setAt(int key);
  bool next();
  bool previous();
  // Moves n records along the current key (back for negative n) without reading.
  bool skip(int n);
  // True when the last next() or previous() ran past the end of the key.
  bool eof() const;

  bool add();   // stores the buffer as a new record
  bool put();   // rewrites the record last read
  bool del();   // deletes the record last read
  RecNo pointer() const;  // record number of the record last read or added
  std::int64_t records();

  void clear(Clear mode = Clear::Blank);
  void hold() {}
  void release() {}

  // The record image the checksum sums, at the layout's offsets.
  virtual std::string image() const = 0;

 protected:
  struct Impl;
  RecordFileBase(const char* label, const char* fileName, const std::vector<FieldInfo>& layout,
                 const std::vector<KeyDef>& keys);
  // Moves the buffer to and from a row of field values (in layout order).
  virtual void toRow(std::vector<struct Value>& row) const = 0;
  virtual void fromRow(const std::vector<struct Value>& row) = 0;
  virtual void clearBuffer(Clear mode) = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace data
