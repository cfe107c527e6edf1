#include "shell/about.h"

#include <gtest/gtest.h>

#include <regex>

#include "shell_fixture.h"
#include "support/key_names.h"

namespace shell {
namespace {

namespace key = platform::key;

TEST(AboutValues, DriveListPutsACommaAfterEveryLetter) {
  const struct {
    const char* letters;
    const char* shown;
  } cases[] = {{"", ""}, {"C", "C,"}, {"AC", "A,C,"}, {"ABCD  ", "A,B,C,D,"}};
  for (const auto& c : cases) EXPECT_EQ(driveList(c.letters), c.shown) << c.letters;
}

TEST(AboutValues, FloppyAndProcessorCodesAndOthersBlank) {
  const struct {
    int code;
    const char* floppy;
    const char* processor;
  } cases[] = {{0, "none", "8086"},
               {1, "360k 5.25\"", ""},
               {2, "1.2m 5.25\"", "80286"},
               {3, "720k 3.5\"", "80386"},
               {4, "1.44m 3.5\"", "80486"},
               {5, "", ""},
               {-1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(floppyText(c.code), c.floppy) << c.code;
    EXPECT_EQ(processorText(c.code), c.processor) << c.code;
  }
}

TEST(AboutValues, ComputedFromTheMachinesAnswers) {
  Machine m;
  m.DRVCHAR = "D ";
  m.DIRCURRENT = "/club";
  m.DRVCAPACITY = 1000000;
  m.DRVFREE = 2500;
  m.DRVLIST = "ACD";
  m.EQUFLOPPY1 = 4;
  m.EQUFLOPPY2 = 9;
  m.EQUCPUTYPE = 3;
  m.EQUCOPROC = 0;
  m.EQUDOSMEMORY = 640;
  m.freeMemory = 123456;
  m.EQUEXTMEMORY = 3072;
  const AboutValues v = aboutValues(m);
  EXPECT_EQ(v.directory, "D:/club");
  EXPECT_EQ(v.capacity, "1000000 bytes");
  EXPECT_EQ(v.freeSpace, "2500 bytes");
  EXPECT_EQ(v.drives, "A,C,D,");
  EXPECT_EQ(v.floppyA, "1.44m 3.5\"");
  EXPECT_EQ(v.floppyB, "");
  EXPECT_EQ(v.processor, "80386");
  EXPECT_EQ(v.coprocessor, "No");
  EXPECT_EQ(v.baseMemory, "655360");
  EXPECT_EQ(v.freeMemory, "123456");
  EXPECT_EQ(v.extendedMemory, "3072 KB");
}

TEST(AboutValues, ALongDirectoryKeepsItsDriveAndItsEnd) {
  Machine m;
  m.DRVCHAR = "C";
  m.DIRCURRENT = "/" + std::string(60, 'x') + "/clubs/riverside";
  const std::string shown = aboutValues(m).directory;
  EXPECT_EQ(shown.size(), 49u);
  EXPECT_EQ(shown.substr(0, 5), "C:...");
  EXPECT_EQ(shown.substr(shown.size() - 16), "/clubs/riverside");
}

using AboutTest = shelltest::ShellTest;

TEST_F(AboutTest, ThisMachineIsDriveCWithAnFpuAndNoFloppies) {
  const Machine m = thisMachine(club.path);
  EXPECT_EQ(m.DRVCHAR, "C");
  EXPECT_EQ(m.DIRCURRENT, club.path.string());
  EXPECT_GT(m.DRVCAPACITY, 0u);
  EXPECT_LE(m.DRVFREE, m.DRVCAPACITY);
  EXPECT_GT(m.EQUDOSMEMORY, 1024u);
  EXPECT_GT(m.freeMemory, 0u);
  EXPECT_EQ(m.EQUEXTMEMORY, m.EQUDOSMEMORY - 1024);
  const AboutValues v = aboutValues(m);
  EXPECT_EQ(v.directory.substr(0, 3), "C:/");
  EXPECT_EQ(v.drives, "C,");
  EXPECT_EQ(v.drives.back(), ',');
  EXPECT_EQ(v.floppyA, "none");
  EXPECT_EQ(v.floppyB, "none");
  EXPECT_EQ(v.processor, "");
  EXPECT_EQ(v.coprocessor, "Yes");
  EXPECT_TRUE(std::regex_match(v.capacity, std::regex("[0-9]+ bytes"))) << v.capacity;
  EXPECT_TRUE(std::regex_match(v.baseMemory, std::regex("[0-9]+"))) << v.baseMemory;
  EXPECT_TRUE(std::regex_match(v.extendedMemory, std::regex("[0-9]+ KB"))) << v.extendedMemory;
}

TEST_F(AboutTest, ScreenShowsEveryTextAtItsPlace) {
  term.keys({key::Enter});
  ABOUT(app);
  const platform::Screen& s = term.atKey(0);
  const AboutValues v = aboutValues(thisMachine(club.path));
  // The window stands at row 2, column 4: window (r, c) is screen (r + 1, c + 3).
  const struct {
    int row, col;
    std::string text;
  } texts[] = {{2, 35, "About"},
               {3, 29, "Fairway Scorebook"},
               {4, 32, "Version 1.0"},
               {6, 5, "Program Directory:"},
               {6, 24, v.directory},
               {8, 26, "Program Drive Capacity:"},
               {9, 38, "Free Space:"},
               {10, 12, "System Statistics:"},
               {11, 8, "Available Disk Drives:"},
               {11, 31, "C,"},
               {12, 15, "Floppy Drive A:"},
               {12, 31, "none"},
               {12, 44, "Floppy Drive B:"},
               {12, 60, "none"},
               {14, 15, "Processor Type:"},
               {14, 45, "Co-Processor?:"},
               {14, 60, "Yes"},
               {15, 14, "Base DOS Memory:"},
               {15, 43, "Free DOS Memory:"},
               {16, 14, "Extended Memory:"},
               {18, 25, "Press Enter to Continue..."}};
  for (const auto& t : texts) {
    EXPECT_EQ(s.text(t.row + 1, t.col + 3, static_cast<int>(t.text.size())), t.text) << t.text;
  }
  EXPECT_TRUE(s.text(9, 53).starts_with(v.capacity.substr(0, v.capacity.find(' '))));
  EXPECT_NE(s.text(9, 53).find(" bytes"), std::string::npos);
  EXPECT_NE(s.text(17, 34).find(" KB"), std::string::npos);
  EXPECT_EQ(s.text(22, 1, 35),
            "F1=Help\xB3\x12=select\xB3"
            "F2=done\xB3"
            "F7=cancel\xB3");
  EXPECT_EQ(s.at(19, 28).attr, platform::palette::Active);
  EXPECT_EQ(app.GLO.HELPWINDOW.str(), "ABOUT");
}

TEST_F(AboutTest, EnterEscF2AndF7CloseIt) {
  for (int k : {key::Enter, key::Esc, key::F2, key::F7}) {
    shelltest::RecordingTerminal t;
    platform::Console console(t, clock);
    data::App a(console, club.path);
    t.keys({key::Right, k});
    ABOUT(a);
    EXPECT_EQ(t.pending(), 0u) << test::keyName(k);
    EXPECT_EQ(console.screen().text(4, 32, 17), std::string(17, ' ')) << test::keyName(k);
  }
}

}  // namespace
}  // namespace shell
