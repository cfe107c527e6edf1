// The About screen: the program's name and version, and what the machine
// tells about its drive and memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/app.h"

namespace shell {

// The machine as the About screen asks it, one member per question, in the
// units and codes the screen turns into text.
struct Machine {
  std::string DRVCHAR;            // letter of the current drive
  std::string DIRCURRENT;         // the current directory
  std::uint64_t DRVCAPACITY = 0;  // bytes of the current drive
  std::uint64_t DRVFREE = 0;      // free bytes on it
  std::string DRVLIST;            // the drive letters, one character each
  int EQUFLOPPY1 = 0;             // floppy drive codes: 0 none .. 4 1.44m 3.5"
  int EQUFLOPPY2 = 0;
  int EQUCPUTYPE = -1;             // 0 8086, 2 80286, 3 80386, 4 80486; other codes show blank
  int EQUCOPROC = 0;               // 1 when there is a floating-point unit
  std::uint64_t EQUDOSMEMORY = 0;  // kilobytes
  std::uint64_t freeMemory = 0;    // bytes
  std::uint64_t EQUEXTMEMORY = 0;  // kilobytes
};

// This machine, with `dir` as the current directory: drive "C", the file
// system's size and free space, no floppy drives, no processor code, an FPU,
// all of the RAM as base memory and what lies above the first megabyte as
// extended memory.
Machine thisMachine(const std::filesystem::path& dir);

// The texts the screen shows.
struct AboutValues {
  std::string directory, capacity, freeSpace, drives, floppyA, floppyB, processor, coprocessor,
      baseMemory, freeMemory, extendedMemory;
};
AboutValues aboutValues(const Machine& m);

// "A,C," for "AC": every letter followed by a comma.
std::string driveList(std::string_view letters);
std::string floppyText(int code);
std::string processorText(int code);

// The About screen for the club directory; Enter or Esc closes it.
void ABOUT(data::App& app);

}  // namespace shell
