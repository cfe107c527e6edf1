// A report file mapped read-only: the viewer and the copy engine read it in
// place, however long it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace reports {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False, with error() telling why, when the file cannot be read or is not
  // a plain file.
  bool open(const std::string& path);
  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }
  const std::string& error() const { return error_; }

  // Gives back the memory of the whole pages in bytes [from, to): a long
  // pass through the file keeps only what it still reads. The bytes stay
  // readable; they are read again from the file when next used.
  void release(std::size_t from, std::size_t to) const;

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  std::string error_;
};

}  // namespace reports
