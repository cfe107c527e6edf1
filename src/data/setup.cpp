#include "data/setup.h"

#include <stdlib.h>

#include <fstream>
#include <type_traits>

#include "data/files.h"

namespace data::setup {

namespace {

// Sets every L byte to the length of the control string after it.
struct ControlLengths {
  std::uint8_t* length = nullptr;
  template <class T>
  void field(const char*, T& f) {
    if constexpr (std::is_same_v<T, std::uint8_t>) {
      length = &f;
    } else if (length != nullptr) {
      *length = static_cast<std::uint8_t>(f.str().size());
      length = nullptr;
    }
  }
};

// Fills the token record: field n holds the token of function n.
struct TokenFiller {
  int function = 0;
  template <class T>
  void field(const char*, T& f) {
    f = TokenRecord::token(++function);
  }
};

void textOnly(PrinterRecord& p) {
  p.ID = "Text Only";
}

// The escape sequences the Epson and IBM dot-matrix printers share.
void dotMatrix(PrinterRecord& p) {
  p.COND_BEGX = "\017";
  p.COND_ENDX = "\022";
  p.DBW_BEGX = "\033W1";
  p.DBW_ENDX = "\033W0";
  p.SUPER_BEGX = "\033S0";
  p.SUPER_ENDX = "\033T";
  p.SUB_BEGX = "\033S1";
  p.SUB_ENDX = "\033T";
  p.ENH_BEGX = "\033G";
  p.ENH_ENDX = "\033H";
  p.EMP_BEGX = "\033E";
  p.EMP_ENDX = "\033F";
  p.UND_BEGX = "\033-1";
  p.UND_ENDX = "\033-0";
}

void epson(PrinterRecord& p) {
  p.ID = "Epson ESC/P";
  dotMatrix(p);
  p.SETUPX = "\033@";
  p.FINISHUPX = "\033@";
  p.PICAX = "\033P";
  p.ELITEX = "\033M";
  p.ITA_BEGX = "\0334";
  p.ITA_ENDX = "\0335";
  p.UTLX = "\033x0";
  p.NLQX = "\033x1";
}

void laserJet(PrinterRecord& p) {
  p.ID = "HP LaserJet PCL";
  p.SETUPX = "\033E";
  p.FINISHUPX = "\033E";
  p.PICAX = "\033(s10H";
  p.ELITEX = "\033(s12H";
  p.COND_BEGX = "\033(s16.67H";
  p.COND_ENDX = "\033(s10H";
  p.DBW_BEGX = "\033(s5H";
  p.DBW_ENDX = "\033(s10H";
  p.ENH_BEGX = "\033(s3B";
  p.ENH_ENDX = "\033(s0B";
  p.EMP_BEGX = "\033(s3B";
  p.EMP_ENDX = "\033(s0B";
  p.ITA_BEGX = "\033(s1S";
  p.ITA_ENDX = "\033(s0S";
  p.UND_BEGX = "\033&d0D";
  p.UND_ENDX = "\033&d@";
}

void proprinter(PrinterRecord& p) {
  p.ID = "IBM Proprinter";
  dotMatrix(p);
  p.SETUPX = "\022";
  p.FINISHUPX = "\022";
  p.PICAX = "\022";
  p.ELITEX = "\033:";
}

// Writes the club's files into dir, which holds none of them.
void writeClub(const std::filesystem::path& dir) {
  Files club(dir);
  for (RecordFileBase* f : club.all()) f->open(dir, true);

  club.RP3TOKN.clear();
  TokenFiller tokens;
  club.TOK.fields(tokens);
  if (!club.RP3TOKN.add()) throw FileError(club.RP3TOKN.label(), club.RP3TOKN.error(), "");

  for (auto model : {textOnly, epson, laserJet, proprinter}) {
    club.RP3PNTR.clear();
    model(club.PRN);
    ControlLengths lengths;
    club.PRN.fields(lengths);
    if (!club.RP3PNTR.add()) throw FileError(club.RP3PNTR.label(), club.RP3PNTR.error(), "");
  }

  for (const char* port : {"LPT1", "LPT2", "LPT3", "LPT4"}) {
    club.POR.NAME = port;
    if (!club.RP3PORT.add()) throw FileError(club.RP3PORT.label(), club.RP3PORT.error(), "");
  }

  // Printer A, which every print and disk copy needs: plain text on LPT1, the
  // system's default destination.
  club.RP3CNFG.clear();
  club.CFG.LASTPNTR = "A";
  club.CFG.PNTRA = "Text Only";
  club.CFG.PORTA = "LPT1";
  if (!club.RP3CNFG.add()) throw FileError(club.RP3CNFG.label(), club.RP3CNFG.error(), "");

  for (const HelpPage& page : deliveredHelpPages()) {
    club.LDC_HELP.clear();
    club.LDH.PROCNAME = page.procName;
    club.LDH.LABELNAME = page.labelName;
    club.LDH.COLORFG = page.colorFg;
    club.LDH.COLORBG = page.colorBg;
    club.LDH.LINE1 = page.lines[0];
    club.LDH.LINE2 = page.lines[1];
    club.LDH.LINE3 = page.lines[2];
    if (!club.LDC_HELP.add())
      throw FileError(club.LDC_HELP.label(), club.LDC_HELP.error(), page.procName);
  }
  club.filemgr.closeAll();

  std::ofstream help(dir / HelpFileName, std::ios::binary);
  help << helpFileText();
  help.close();
  if (!help) throw std::runtime_error("cannot write " + std::string(HelpFileName));
}

// Puts a finished file in place without replacing one that is there.
void place(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) return;
  if (std::filesystem::exists(to)) throw std::runtime_error(to.string() + " appeared meanwhile");
  std::filesystem::rename(from, to);  // a file system without hard links
}

}  // namespace

std::vector<std::string> clubFiles() {
  std::vector<std::string> names;
  for (const char* name :
       {PlayerRecord::FileName, ResortRecord::FileName, CourseRecord::FileName,
        ScoreRecord::FileName, ControlRecord::FileName, TpcRecord::FileName, ConfigRecord::FileName,
        PrinterRecord::FileName, PortRecord::FileName, TokenRecord::FileName, HelpRecord::FileName,
        ConditionsRecord::FileName, HelpFileName})
    names.emplace_back(name);
  return names;
}

Result createClub(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return {false, "Cannot create " + dir.string() + ": " + ec.message()};

  std::string present;
  for (const auto& name : clubFiles())
    if (fs::exists(dir / name, ec) || ec) present += (present.empty() ? "" : ", ") + name;
  if (!present.empty())
    return {false, dir.string() + " already holds " + present + "; nothing was changed."};

  // The files are made in a work directory and then linked into place one by
  // one; a link never replaces a file, so one that appeared meanwhile stops
  // the set-up, and the files linked so far are taken back.
  std::string work = (dir / ".setup-XXXXXX").string();
  if (mkdtemp(work.data()) == nullptr) return {false, "Cannot write in " + dir.string()};
  std::vector<fs::path> placed;
  std::string failure;
  try {
    writeClub(work);
    for (const auto& name : clubFiles()) {
      place(fs::path(work) / name, dir / name);
      placed.push_back(dir / name);
    }
  } catch (const std::exception& e) {
    failure = e.what();
    for (const auto& p : placed) fs::remove(p, ec);
  }
  fs::remove_all(work, ec);
  if (!failure.empty()) return {false, "Set-up failed, nothing was changed: " + failure};
  return {true, "Created a new club in " + dir.string()};
}

}  // namespace data::setup
