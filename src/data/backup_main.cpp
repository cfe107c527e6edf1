// teeup-backup [--club DIR] [--to DIR]: a verified backup of a club.
#include <iostream>
#include <string>
#include <vector>

#include "data/backup_cli.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  const platform::Clock clock;
  const data::backup::Stamp now{clock.today(), clock.minuteOfDay()};
  return data::backup::backupCommand({argv + 1, argv + argc}, now, std::cout, std::cerr);
}
