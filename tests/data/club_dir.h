// A fresh club directory for one test, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_data {

struct ClubDir {
  ClubDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairway-data-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~ClubDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ClubDir(const ClubDir&) = delete;
  ClubDir& operator=(const ClubDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  std::filesystem::path path;
};

}  // namespace testing_data
