#include "data/setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "data/club_dir.h"
#include "data/files.h"

namespace {

namespace fs = std::filesystem;

TEST(Setup, MakesEveryFileWithTheDeliveredContents) {
  testing_data::ClubDir dir;
  const auto club = dir / "new" / "club";
  auto result = data::setup::createClub(club);
  ASSERT_TRUE(result.ok) << result.message;
  for (const auto& name : data::setup::clubFiles()) EXPECT_TRUE(fs::exists(club / name)) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(club), fs::directory_iterator()), 13);

  data::Files files(club);
  for (data::RecordFileBase* f : files.all()) {
    const std::string name = f->fileName();
    if (name == "LDC_HELP.dat") {
      EXPECT_EQ(f->records(), static_cast<std::int64_t>(data::setup::deliveredHelpPages().size()));
    } else if (name != "RP3TOKN.dat" && name != "RP3PNTR.dat" && name != "RP3PORT.dat" &&
               name != "RP3CNFG.dat") {
      EXPECT_EQ(f->records(), 0) << name;
    }
  }

  // Printer A is there for the first print: a model and a port on file.
  EXPECT_EQ(files.RP3CNFG.records(), 1);
  ASSERT_TRUE(files.RP3CNFG.get(data::RecNo{1}));
  EXPECT_EQ(files.CFG.LASTPNTR.str(), "A");
  EXPECT_EQ(files.CFG.PNTRA.str(), "Text Only");
  EXPECT_EQ(files.CFG.PORTA.str(), "LPT1");
  EXPECT_TRUE(files.CFG.PNTRB.blank() && files.CFG.PNTRC.blank() && files.CFG.PNTRD.blank());
  files.PRN.ID = files.CFG.PNTRA.str();
  EXPECT_TRUE(files.RP3PNTR.get(data::PrinterRecord::PNTR_KEY));
  files.POR.NAME = files.CFG.PORTA.str();
  EXPECT_TRUE(files.RP3PORT.get(data::PortRecord::PORT_KEY));

  ASSERT_TRUE(files.RP3TOKN.get(data::RecNo{1}));
  EXPECT_EQ(files.TOK.SETUP.raw(), std::string("\a\x01"));
  EXPECT_EQ(files.TOK.UND_BEG.raw(), std::string("\a\x16"));  // token 22
  EXPECT_EQ(files.TOK.UTL.raw(), std::string("\a\x13"));      // token 19
  EXPECT_EQ(files.TOK.USR4_END.raw(), std::string("\a\x23"));

  EXPECT_EQ(files.RP3PORT.records(), 4);
  files.POR.NAME = "lpt3";
  EXPECT_TRUE(files.RP3PORT.get(data::PortRecord::PORT_KEY));

  EXPECT_EQ(files.RP3PNTR.records(), 4);
  files.PRN.ID = "Epson ESC/P";
  ASSERT_TRUE(files.RP3PNTR.get(data::PrinterRecord::PNTR_KEY));
  EXPECT_EQ(files.PRN.controlString(15), "\033E");  // EMP_BEG
  EXPECT_EQ(files.PRN.EMP_BEGL, 2);
  files.PRN.ID = "Text Only";
  ASSERT_TRUE(files.RP3PNTR.get(data::PrinterRecord::PNTR_KEY));
  EXPECT_EQ(files.PRN.controlString(15), "");
}

TEST(Setup, NeverTouchesAnExistingFile) {
  testing_data::ClubDir dir;
  std::ofstream(dir / "SCORES.dat") << "the club's own";
  auto result = data::setup::createClub(dir.path);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("SCORES.dat"), std::string::npos) << result.message;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  std::ifstream in(dir / "SCORES.dat");
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "the club's own");
}

TEST(Setup, ProgramRefusesASecondRun) {
  testing_data::ClubDir dir;
  const std::string command =
      std::string("'") + FAIRWAY_SETUP_BIN + "' '" + (dir / "c").string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const auto written = fs::last_write_time(dir / "c" / "PLAYER.dat");
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_EQ(fs::last_write_time(dir / "c" / "PLAYER.dat"), written);
}

}  // namespace
