// teeup-setup DIR: makes a new club directory with every record file.
#include <iostream>

#include "data/setup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: teeup-setup DIRECTORY\n";
    return 2;
  }
  const auto result = data::setup::createClub(argv[1]);
  (result.ok ? std::cout : std::cerr) << result.message << '\n';
  return result.ok ? 0 : 1;
}
