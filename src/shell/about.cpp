#include "shell/about.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <fstream>

#include "platform/fields.h"
#include "platform/keys.h"
#include "ui/form.h"

namespace shell {

namespace {

namespace key = platform::key;

constexpr std::uint64_t KB = 1024;

// What the kernel counts as available: free memory plus the caches it can
// give back at once. Older kernels lack the figure; their free memory stands in.
std::uint64_t availableMemory(const struct sysinfo& si) {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  std::uint64_t kb = 0;
  std::string unit;
  while (meminfo >> name >> kb >> unit) {
    if (name == "MemAvailable:") return kb * KB;
  }
  return static_cast<std::uint64_t>(si.freeram) * si.mem_unit;
}

// The directory in `width` columns: a long one keeps its drive and its end.
std::string fitPath(const std::string& path, std::size_t width) {
  if (path.size() <= width) return path;
  return path.substr(0, 2) + "..." + path.substr(path.size() - (width - 5));
}

constexpr std::size_t DirectoryWidth = 49;  // columns 24 to 72 of the window

}  // namespace

Machine thisMachine(const std::filesystem::path& dir) {
  Machine m;
  m.DRVCHAR = "C";
  m.DIRCURRENT = dir.string();
  struct statvfs fs {};
  if (statvfs(dir.c_str(), &fs) == 0) {
    m.DRVCAPACITY = static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize;
    m.DRVFREE = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  }
  m.DRVLIST = "C";
  m.EQUCOPROC = 1;  // every processor the program is built for has an FPU
  struct sysinfo si {};
  if (sysinfo(&si) == 0) {
    const std::uint64_t total = static_cast<std::uint64_t>(si.totalram) * si.mem_unit;
    m.EQUDOSMEMORY = total / KB;
    m.freeMemory = availableMemory(si);
    m.EQUEXTMEMORY = total > KB * KB ? (total - KB * KB) / KB : 0;
  }
  return m;
}

std::string driveList(std::string_view letters) {
  while (!letters.empty() && letters.back() == ' ') letters.remove_suffix(1);
  std::string out;
  for (char c : letters) {
    out += c;
    out += ',';
  }
  return out;
}

std::string floppyText(int code) {
  switch (code) {
    case 0:
      return "none";
    case 1:
      return "360k 5.25\"";
    case 2:
      return "1.2m 5.25\"";
    case 3:
      return "720k 3.5\"";
    case 4:
      return "1.44m 3.5\"";
    default:
      return "";
  }
}

std::string processorText(int code) {
  switch (code) {
    case 0:
      return "8086";
    case 2:
      return "80286";
    case 3:
      return "80386";
    case 4:
      return "80486";
    default:
      return "";
  }
}

AboutValues aboutValues(const Machine& m) {
  std::string drive = m.DRVCHAR;
  while (!drive.empty() && drive.back() == ' ') drive.pop_back();
  AboutValues v;
  v.directory = fitPath(drive + ":" + m.DIRCURRENT, DirectoryWidth);
  v.capacity = std::to_string(m.DRVCAPACITY) + " bytes";
  v.freeSpace = std::to_string(m.DRVFREE) + " bytes";
  v.drives = driveList(m.DRVLIST);
  v.floppyA = floppyText(m.EQUFLOPPY1);
  v.floppyB = floppyText(m.EQUFLOPPY2);
  v.processor = processorText(m.EQUCPUTYPE);
  v.coprocessor = m.EQUCOPROC == 1 ? "Yes" : "No";
  v.baseMemory = std::to_string(m.EQUDOSMEMORY * KB);
  v.freeMemory = std::to_string(m.freeMemory);
  v.extendedMemory = std::to_string(m.EQUEXTMEMORY) + " KB";
  return v;
}

void ABOUT(data::App& app) {
  const AboutValues v = aboutValues(thisMachine(app.dir()));
  app.GLO.HELPWINDOW = "ABOUT";
  app.GLO.HELPKEYWORD = "LogixForm";
  ui::KeyHelp help(app,
                   "F1=Help\xB3\x12=select\xB3"
                   "F2=done\xB3"
                   "F7=cancel\xB3");
  platform::Window win(app.con.screen(), 2, 4, 20, 73, platform::Frame::Double,
                       platform::palette::Window);
  platform::drawLabels(win, {{2, 35, "About"},
                             {3, 29, "Fairway Scorebook"},
                             {4, 32, "Version 1.0"},
                             {6, 5, "Program Directory:"},
                             {8, 26, "Program Drive Capacity:"},
                             {9, 38, "Free Space:"},
                             {10, 12, "System Statistics:"},
                             {11, 8, "Available Disk Drives:"},
                             {12, 15, "Floppy Drive A:"},
                             {12, 44, "Floppy Drive B:"},
                             {14, 15, "Processor Type:"},
                             {14, 45, "Co-Processor?:"},
                             {15, 14, "Base DOS Memory:"},
                             {15, 43, "Free DOS Memory:"},
                             {16, 14, "Extended Memory:"}});
  win.put(2, 35, "About", platform::palette::Title);
  const struct {
    int row, col;
    const std::string& text;
  } values[] = {{6, 24, v.directory},   {8, 50, v.capacity},       {9, 50, v.freeSpace},
                {11, 31, v.drives},     {12, 31, v.floppyA},       {12, 60, v.floppyB},
                {14, 31, v.processor},  {14, 60, v.coprocessor},   {15, 31, v.baseMemory},
                {15, 60, v.freeMemory}, {16, 31, v.extendedMemory}};
  for (const auto& value : values)
    win.put(value.row, value.col, value.text, platform::palette::Field);

  platform::FieldEngine engine(app.con, win);
  engine.setColours(platform::palette::Window, platform::palette::Active);
  engine.button(18, 25, "Press Enter to Continue...", [] { return platform::Outcome::finish(); });
  engine.alert({key::Esc, key::CtrlEsc, key::CtrlEnter, key::F1});
  engine.onAlert([&app](int k) {
    if (k == key::F1) {
      app.showHelp("Field1");
      return platform::Outcome::stay();
    }
    return platform::Outcome::finish();
  });
  engine.run();
}

}  // namespace shell
