// teeup-export [--club DIR] players|rounds|courses [--output FILE]: a club's
// players, rounds or courses as CSV.
#include <iostream>
#include <string>
#include <vector>

#include "data/export.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return data::csv::run(args, std::cout, std::cerr);
}
