// teeup-restore [--club DIR] BACKUP: a club put back from one of its backups.
#include <iostream>
#include <string>
#include <vector>

#include "data/backup_cli.h"

int main(int argc, char** argv) {
  return data::backup::restoreCommand({argv + 1, argv + argc}, std::cout, std::cerr);
}
