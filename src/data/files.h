// Every record buffer, named by its file's prefix, and every record file,
// named by its label, of one club directory; and the file manager over them.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "data/filemgr.h"
#include "data/records.h"
#include "data/store.h"

namespace data {

struct Files {
 private:
  std::filesystem::path dir_;
  std::shared_ptr<Connection> club_;
  void shareClub();

 public:
  explicit Files(std::filesystem::path clubDir);
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // The record files, in the order of the table of C_FILMGR, then the
  // report routing files.
  std::vector<RecordFileBase*> all();
  // The record file stored under fileName ("PLAYER.dat"); nullptr for none.
  RecordFileBase* byFileName(std::string_view fileName);

  // The club directory, where every record file lives.
  const std::filesystem::path& dir() const { return dir_; }

  // The connection the players, resorts, courses, rounds and playing
  // conditions share, so that a save that changes several of them is one
  // transaction.
  Connection& club() { return *club_; }
  // The anchor file of that connection, in the club directory.
  static constexpr const char* AnchorFile = "TEEUP.TXN";

  // Ends every running read, keeping its place, so that no read lock is held
  // while the program waits for a key.
  void releaseReads();

  // After the club's files were replaced under the program (a restore):
  // every record file is closed and the club's connection made afresh, so
  // that the next use opens the files now there. Never inside a transaction.
  void reconnect();

  PlayerRecord PLA;
  RecordFile<PlayerRecord> PLAYER{PLA};
  ResortRecord RES;
  RecordFile<ResortRecord> RESORTS{RES};
  CourseRecord COU;
  RecordFile<CourseRecord> COURSES{COU};
  ScoreRecord SCO;
  RecordFile<ScoreRecord> SCORES{SCO};
  ControlRecord CON;
  RecordFile<ControlRecord> CONTROL{CON};
  ConditionsRecord PLC;
  RecordFile<ConditionsRecord> PLAYCOND{PLC};
  TpcRecord TPC;
  RecordFile<TpcRecord> TPCOUHCP{TPC};
  TokenRecord TOK;
  RecordFile<TokenRecord> RP3TOKN{TOK};
  HelpRecord LDH;
  RecordFile<HelpRecord> LDC_HELP{LDH};
  ConfigRecord CFG;
  RecordFile<ConfigRecord> RP3CNFG{CFG};
  PrinterRecord PRN;
  RecordFile<PrinterRecord> RP3PNTR{PRN};
  PortRecord POR;
  RecordFile<PortRecord> RP3PORT{POR};

  FileManager filemgr{all()};
};

}  // namespace data
