// Every record of the system, described once. See layout.h for what a
// record type provides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/layout.h"
#include "data/types.h"

namespace data {

// A ZIP code as the reports and the export give it: a code without its
// four-digit extension, stored "28150-    ", is "28150"; any other as it
// stands, trailing blanks left out.
std::string printedZip(std::string_view zip);

// PLAYER.dat: one record per player.
struct PlayerRecord {
  static constexpr const char* Label = "PLAYER";
  static constexpr const char* FileName = "PLAYER.dat";
  static constexpr int Size = 177;
  enum Key { NUMBERKEY, NAMEKEY };
  static const std::vector<KeyDef>& keys();
  static constexpr FieldTrait Traits[] = {{"ZIP", Trait::Zip},
                                          {"HCPINDEX", Trait::NegatedHandicap},
                                          {"TRENDINDEX", Trait::NegatedHandicap},
                                          {"COURSEHCP", Trait::NegatedHandicap},
                                          {"TRENDCHCP", Trait::NegatedHandicap},
                                          {"LOWINDEX", Trait::NegatedHandicap}};

  std::int16_t NUMBER = 0;
  Str<29> NAME;
  Str<15> LASTNAME;
  Str<12> FIRSTNAME;
  Str<25> ADDRESS1;
  Str<25> ADDRESS2;
  Str<15> CITY;
  Str<2> STATE;
  Str<10> ZIP;        // #####-####; see printedZip
  Str<13> HOMEPHONE;  // (###)###-####
  Str<13> WORKPHONE;
  Dec<3, 1> HCPINDEX;    // stored negated
  Dec<3, 1> TRENDINDEX;  // stored negated
  Dec<3, 0> COURSEHCP;
  Dec<3, 0> TRENDCHCP;
  std::int16_t HOMERESORT = 0;
  std::int16_t HOMECOURSE = 0;
  std::uint8_t REDUCED = 0;
  Str<1> SEX;
  // Under the World rules: the lowest index of the year the caps measure
  // against, stored negated; 0.0 while he has none (fewer than 20 rounds).
  Dec<3, 1> LOWINDEX;

  template <class V>
  void fields(V& v) {
    v.field("NUMBER", NUMBER);
    v.field("NAME", NAME);
    v.field("LASTNAME", LASTNAME);
    v.field("FIRSTNAME", FIRSTNAME);
    v.field("ADDRESS1", ADDRESS1);
    v.field("ADDRESS2", ADDRESS2);
    v.field("CITY", CITY);
    v.field("STATE", STATE);
    v.field("ZIP", ZIP);
    v.field("HOMEPHONE", HOMEPHONE);
    v.field("WORKPHONE", WORKPHONE);
    v.field("HCPINDEX", HCPINDEX);
    v.field("TRENDINDEX", TRENDINDEX);
    v.field("COURSEHCP", COURSEHCP);
    v.field("TRENDCHCP", TRENDCHCP);
    v.field("HOMERESORT", HOMERESORT);
    v.field("HOMECOURSE", HOMECOURSE);
    v.field("REDUCED", REDUCED);
    v.field("SEX", SEX);
    v.field("LOWINDEX", LOWINDEX);
  }
};

// RESORTS.dat: one record per resort or club that owns courses.
struct ResortRecord {
  static constexpr const char* Label = "RESORTS";
  static constexpr const char* FileName = "RESORTS.dat";
  static constexpr int Size = 191;  // the memo is kept beside the record
  enum Key { NUMBERKEY, NAMEKEY };
  static const std::vector<KeyDef>& keys();

  Str<28> NAME;
  std::int16_t NUMBER = 0;
  Str<25> ADDRESS1;
  Str<25> ADDRESS2;
  Str<15> CITY;
  Str<2> STATE;
  Str<10> ZIP;        // #####-####
  Str<13> INFOPHONE;  // (###)###-####
  Str<13> TEEPHONE;
  Str<29> TEACHPRO;
  Str<29> TOURPRO;
  Str<70> AMENITIES;  // memo

  template <class V>
  void fields(V& v) {
    v.field("NAME", NAME);
    v.field("NUMBER", NUMBER);
    v.field("ADDRESS1", ADDRESS1);
    v.field("ADDRESS2", ADDRESS2);
    v.field("CITY", CITY);
    v.field("STATE", STATE);
    v.field("ZIP", ZIP);
    v.field("INFOPHONE", INFOPHONE);
    v.field("TEEPHONE", TEEPHONE);
    v.field("TEACHPRO", TEACHPRO);
    v.field("TOURPRO", TOURPRO);
    v.memo("AMENITIES", AMENITIES);
  }
};

// COURSES.dat: one record per course and set of tees of a resort, identified
// by (RESORTNO, NUMBER). SEQNO is carried but never set or searched: records
// hold 0 there and no key is kept over it.
struct CourseRecord {
  static constexpr const char* Label = "COURSES";
  static constexpr const char* FileName = "COURSES.dat";
  static constexpr int Size = 159;
  enum Key { NUMBERKEY, NAMEKEY };
  static const std::vector<KeyDef>& keys();
  static constexpr FieldTrait Traits[] = {{"SEQNO", Trait::Internal}, {"PARS", Trait::Internal}};

  Run<std::uint8_t, 18> HCPHOLE;  // HCPHOLE(k): the hole whose stroke index is k
  std::int32_t SEQNO = 0;
  std::int16_t RESORTNO = 0;
  std::int16_t NUMBER = 0;
  Str<25> NAME;
  Str<10> TEE;
  Dec<5, 1> SLOPE;
  Dec<3, 1> RATING;
  std::int16_t YARDAGE = 0;
  Run<std::uint8_t, 18> PAR;  // PAR1 .. PAR18
  std::uint8_t TOTALPAR = 0;
  Run<std::uint8_t, 18> PARS;  // copy of the pars
  Run<std::int16_t, 18> YARDS;
  Run<std::uint8_t, 18> HCP;  // stroke index of each hole

  template <class V>
  void fields(V& v) {
    v.run("HCPHOLE", HCPHOLE);
    v.field("SEQNO", SEQNO);
    v.field("RESORTNO", RESORTNO);
    v.field("NUMBER", NUMBER);
    v.field("NAME", NAME);
    v.field("TEE", TEE);
    v.field("SLOPE", SLOPE);
    v.field("RATING", RATING);
    v.field("YARDAGE", YARDAGE);
    v.run("PAR", PAR);
    v.field("TOTALPAR", TOTALPAR);
    v.run("PARS", PARS);
    v.run("YARDS", YARDS);
    v.run("HCP", HCP);
  }
};

// SCORES.dat: one record per posted round of a player. The per-hole putts and
// greens are the runs PUTTS and GIR; their totals (columns PUTTS and GIR) are
// TOTALPUTTS and TOTALGIR. ADJGROSS, PCC and WHSDIFF are what the round counts
// for under the World rules, kept beside its classic DIFFERENTIAL so that a
// club can change its rules either way; ADJGROSS 0 says they were never
// worked out (a round posted before the club's files had them).
struct ScoreRecord {
  static constexpr const char* Label = "SCORES";
  static constexpr const char* FileName = "SCORES.dat";
  static constexpr int Size = 151;
  enum Key { DATEKEY, PLAYERKEY, TOURNKEY, COURSEKEY, DAYKEY };
  static const std::vector<KeyDef>& keys();
  static constexpr FieldTrait Traits[] = {
      {"DATE", Trait::Date}, {"NEGDATE", Trait::Internal}, {"HCPINDEX", Trait::NegatedHandicap}};

  std::int16_t PLAYERNO = 0;
  std::int16_t RESORTNO = 0;
  std::int16_t COURSENO = 0;
  std::int32_t DATE = 0;
  std::int32_t NEGDATE = 0;  // -DATE: ascending order is newest first
  std::uint8_t TOURNEY = 0;
  Dec<3, 1> HCPINDEX;  // stored negated
  Run<std::uint8_t, 18> SCORE;
  std::uint8_t OUT = 0;
  std::uint8_t IN = 0;
  std::uint8_t TOTAL = 0;
  std::uint8_t PAR3HOLES = 0;
  Dec<3, 1> DIFFERENTIAL;
  std::uint8_t EAGLES = 0;
  std::uint8_t BIRDIES = 0;
  std::uint8_t PARS = 0;
  std::uint8_t BOGEYS = 0;
  std::uint8_t DBLBOGEYS = 0;
  std::uint8_t OTHERS = 0;
  Run<std::int16_t, 18> TOPAR;  // par minus strokes
  Run<Str<1>, 18> FAIRWAY;      // "Y" or blank
  std::int16_t DIF = 0;         // drives in the fairway
  Dec<5, 1> DIFPCT;
  Run<std::uint8_t, 18> PUTTS;
  std::int16_t TOTALPUTTS = 0;
  Run<Str<1>, 18> GIR;  // "Y" or blank
  std::int16_t TOTALGIR = 0;
  std::uint8_t ADJGROSS = 0;  // net double bogey's adjusted gross score
  std::int16_t PCC = 0;       // the playing conditions of its day and course
  Dec<3, 1> WHSDIFF;          // the World score differential, with the PCC

  template <class V>
  void fields(V& v) {
    v.field("PLAYERNO", PLAYERNO);
    v.field("RESORTNO", RESORTNO);
    v.field("COURSENO", COURSENO);
    v.field("DATE", DATE);
    v.field("NEGDATE", NEGDATE);
    v.field("TOURNEY", TOURNEY);
    v.field("HCPINDEX", HCPINDEX);
    v.run("SCORE", SCORE, 1, 9);
    v.field("OUT", OUT);
    v.run("SCORE", SCORE, 10, 18);
    v.field("IN", IN);
    v.field("TOTAL", TOTAL);
    v.field("PAR3HOLES", PAR3HOLES);
    v.field("DIFFERENTIAL", DIFFERENTIAL);
    v.field("EAGLES", EAGLES);
    v.field("BIRDIES", BIRDIES);
    v.field("PARS", PARS);
    v.field("BOGEYS", BOGEYS);
    v.field("DBLBOGEYS", DBLBOGEYS);
    v.field("OTHERS", OTHERS);
    v.run("TOPAR", TOPAR);
    v.run("FAIRWAY", FAIRWAY);
    v.field("DIF", DIF);
    v.field("DIFPCT", DIFPCT);
    v.run("PUTTS", PUTTS);
    v.field("PUTTS", TOTALPUTTS);
    v.run("GIR", GIR);
    v.field("GIR", TOTALGIR);
    v.field("ADJGROSS", ADJGROSS);
    v.field("PCC", PCC);
    v.field("WHSDIFF", WHSDIFF);
  }
};

// CONTROL.dat: the control defaults of the trend handicap and the club's
// choice of handicap rules; one record, always read and written as record
// number 1.
struct ControlRecord {
  static constexpr const char* Label = "CONTROL";
  static constexpr const char* FileName = "CONTROL.dat";
  static constexpr int Size = 12;
  enum Key : int {};
  static const std::vector<KeyDef>& keys();

  // The values of RULES.
  static constexpr std::uint8_t ClassicRules = 0;
  static constexpr std::uint8_t WorldRules = 1;
  // The values of PRINTEDINDEX.
  static constexpr std::uint8_t AsStored = 0;
  static constexpr std::uint8_t AsGolfersRead = 1;

  std::uint8_t ROUNDSREQ = 0;
  std::uint8_t SCORESUSED = 0;
  double PERCENT = 0;
  std::uint8_t RULES = ClassicRules;
  std::uint8_t PRINTEDINDEX = AsStored;

  template <class V>
  void fields(V& v) {
    v.field("ROUNDSREQ", ROUNDSREQ);
    v.field("SCORESUSED", SCORESUSED);
    v.field("PERCENT", PERCENT);
    v.field("RULES", RULES);
    v.field("PRINTEDINDEX", PRINTEDINDEX);
  }
};

// PLAYCOND.dat: the playing conditions calculation (PCC) published for one
// day on one course of a resort. A course record is one set of tees, so the
// conditions name the course by its name and hold for every set of tees of
// that name at the resort.
struct ConditionsRecord {
  static constexpr const char* Label = "PLAYCOND";
  static constexpr const char* FileName = "PLAYCOND.dat";
  static constexpr int Size = 33;
  enum Key { DAYKEY };
  static const std::vector<KeyDef>& keys();

  std::int32_t DATE = 0;
  std::int16_t RESORTNO = 0;
  Str<25> COURSENAME;    // as COU.NAME
  std::int16_t PCC = 0;  // -1 to +3 strokes

  template <class V>
  void fields(V& v) {
    v.field("DATE", DATE);
    v.field("RESORTNO", RESORTNO);
    v.field("COURSENAME", COURSENAME);
    v.field("PCC", PCC);
  }
};

// TPCOUHCP.dat: the course handicap table of one course, one printed line
// (a left and a right column) per record.
struct TpcRecord {
  static constexpr const char* Label = "TPCOUHCP";
  static constexpr const char* FileName = "TPCOUHCP.dat";
  static constexpr int Size = 37;
  enum Key { HCPKEY };
  static const std::vector<KeyDef>& keys();

  Str<1> SEX;
  double LOWINDEX1 = 0;
  double HIGHINDEX1 = 0;
  std::int16_t COURSEHCP1 = 0;
  std::int16_t COURSEHCP2 = 0;
  double LOWINDEX2 = 0;
  double HIGHINDEX2 = 0;

  template <class V>
  void fields(V& v) {
    v.field("SEX", SEX);
    v.field("LOWINDEX1", LOWINDEX1);
    v.field("HIGHINDEX1", HIGHINDEX1);
    v.field("COURSEHCP1", COURSEHCP1);
    v.field("COURSEHCP2", COURSEHCP2);
    v.field("LOWINDEX2", LOWINDEX2);
    v.field("HIGHINDEX2", HIGHINDEX2);
  }
};

// RP3CNFG.dat: the printer configuration, record number 1.
struct ConfigRecord {
  static constexpr const char* Label = "RP3CNFG";
  static constexpr const char* FileName = "RP3CNFG.dat";
  static constexpr int Size = 158;
  enum Key : int {};
  static const std::vector<KeyDef>& keys();

  Str<1> LASTPNTR;  // "A" to "D"; blank counts as "A"
  Str<20> PNTRA;
  Str<4> PORTA;
  Str<20> PNTRB;
  Str<4> PORTB;
  Str<20> PNTRC;
  Str<4> PORTC;
  Str<20> PNTRD;
  Str<4> PORTD;
  Str<15> USR1_LBL;
  Str<15> USR2_LBL;
  Str<15> USR3_LBL;
  Str<15> USR4_LBL;
  // The paper of a PDF copy where the locale names none: "L" for US Letter,
  // anything else A4.
  Str<1> PAPER;

  template <class V>
  void fields(V& v) {
    v.field("LASTPNTR", LASTPNTR);
    v.field("PNTRA", PNTRA);
    v.field("PORTA", PORTA);
    v.field("PNTRB", PNTRB);
    v.field("PORTB", PORTB);
    v.field("PNTRC", PNTRC);
    v.field("PORTC", PORTC);
    v.field("PNTRD", PNTRD);
    v.field("PORTD", PORTD);
    v.field("USR1_LBL", USR1_LBL);
    v.field("USR2_LBL", USR2_LBL);
    v.field("USR3_LBL", USR3_LBL);
    v.field("USR4_LBL", USR4_LBL);
    v.field("PAPER", PAPER);
  }
};

// The 35 printer functions, numbered 1 to 35 in record order (as in
// RP3PNTR.dat and RP3TOKN.dat). Report text selects a function by its token
// number, which follows the record order except that UTL, NLQ and HSD (19 to
// 21) come before UND_BEG and UND_END (22 and 23).
inline constexpr int PrinterFunctions = 35;
int tokenNumber(int function);

// RP3PNTR.dat: one record per printer model; for each function an L byte
// (carried along unused) and the control string X.
struct PrinterRecord {
  static constexpr const char* Label = "RP3PNTR";
  static constexpr const char* FileName = "RP3PNTR.dat";
  static constexpr int Size = 690;
  enum Key { PNTR_KEY };
  static const std::vector<KeyDef>& keys();

  // The control string of the function that report text selects with this
  // token number; empty for a number outside 1 to 35.
  std::string controlString(int token) const;

  Str<20> ID;
  std::uint8_t SETUPL = 0;
  Str<40> SETUPX;
  std::uint8_t FINISHUPL = 0;
  Str<40> FINISHUPX;
  std::uint8_t PICAL = 0;
  Str<15> PICAX;
  std::uint8_t ELITEL = 0;
  Str<15> ELITEX;
  std::uint8_t COND_BEGL = 0;
  Str<15> COND_BEGX;
  std::uint8_t COND_ENDL = 0;
  Str<15> COND_ENDX;
  std::uint8_t DBW_BEGL = 0;
  Str<15> DBW_BEGX;
  std::uint8_t DBW_ENDL = 0;
  Str<15> DBW_ENDX;
  std::uint8_t SUPER_BEGL = 0;
  Str<15> SUPER_BEGX;
  std::uint8_t SUPER_ENDL = 0;
  Str<15> SUPER_ENDX;
  std::uint8_t SUB_BEGL = 0;
  Str<15> SUB_BEGX;
  std::uint8_t SUB_ENDL = 0;
  Str<15> SUB_ENDX;
  std::uint8_t ENH_BEGL = 0;
  Str<15> ENH_BEGX;
  std::uint8_t ENH_ENDL = 0;
  Str<15> ENH_ENDX;
  std::uint8_t EMP_BEGL = 0;
  Str<15> EMP_BEGX;
  std::uint8_t EMP_ENDL = 0;
  Str<15> EMP_ENDX;
  std::uint8_t ITA_BEGL = 0;
  Str<15> ITA_BEGX;
  std::uint8_t ITA_ENDL = 0;
  Str<15> ITA_ENDX;
  std::uint8_t UND_BEGL = 0;
  Str<15> UND_BEGX;
  std::uint8_t UND_ENDL = 0;
  Str<15> UND_ENDX;
  std::uint8_t UTLL = 0;
  Str<15> UTLX;
  std::uint8_t NLQL = 0;
  Str<15> NLQX;
  std::uint8_t HSDL = 0;
  Str<15> HSDX;
  std::uint8_t CHR1L = 0;
  Str<20> CHR1X;
  std::uint8_t CHR2L = 0;
  Str<20> CHR2X;
  std::uint8_t CHR3L = 0;
  Str<20> CHR3X;
  std::uint8_t CHR4L = 0;
  Str<20> CHR4X;
  std::uint8_t USR1_BEGL = 0;
  Str<20> USR1_BEGX;
  std::uint8_t USR1_ENDL = 0;
  Str<20> USR1_ENDX;
  std::uint8_t USR2_BEGL = 0;
  Str<20> USR2_BEGX;
  std::uint8_t USR2_ENDL = 0;
  Str<20> USR2_ENDX;
  std::uint8_t USR3_BEGL = 0;
  Str<20> USR3_BEGX;
  std::uint8_t USR3_ENDL = 0;
  Str<20> USR3_ENDX;
  std::uint8_t USR4_BEGL = 0;
  Str<20> USR4_BEGX;
  std::uint8_t USR4_ENDL = 0;
  Str<20> USR4_ENDX;

  template <class V>
  void fields(V& v) {
    v.field("ID", ID);
    v.field("SETUPL", SETUPL);
    v.field("SETUPX", SETUPX);
    v.field("FINISHUPL", FINISHUPL);
    v.field("FINISHUPX", FINISHUPX);
    v.field("PICAL", PICAL);
    v.field("PICAX", PICAX);
    v.field("ELITEL", ELITEL);
    v.field("ELITEX", ELITEX);
    v.field("COND_BEGL", COND_BEGL);
    v.field("COND_BEGX", COND_BEGX);
    v.field("COND_ENDL", COND_ENDL);
    v.field("COND_ENDX", COND_ENDX);
    v.field("DBW_BEGL", DBW_BEGL);
    v.field("DBW_BEGX", DBW_BEGX);
    v.field("DBW_ENDL", DBW_ENDL);
    v.field("DBW_ENDX", DBW_ENDX);
    v.field("SUPER_BEGL", SUPER_BEGL);
    v.field("SUPER_BEGX", SUPER_BEGX);
    v.field("SUPER_ENDL", SUPER_ENDL);
    v.field("SUPER_ENDX", SUPER_ENDX);
    v.field("SUB_BEGL", SUB_BEGL);
    v.field("SUB_BEGX", SUB_BEGX);
    v.field("SUB_ENDL", SUB_ENDL);
    v.field("SUB_ENDX", SUB_ENDX);
    v.field("ENH_BEGL", ENH_BEGL);
    v.field("ENH_BEGX", ENH_BEGX);
    v.field("ENH_ENDL", ENH_ENDL);
    v.field("ENH_ENDX", ENH_ENDX);
    v.field("EMP_BEGL", EMP_BEGL);
    v.field("EMP_BEGX", EMP_BEGX);
    v.field("EMP_ENDL", EMP_ENDL);
    v.field("EMP_ENDX", EMP_ENDX);
    v.field("ITA_BEGL", ITA_BEGL);
    v.field("ITA_BEGX", ITA_BEGX);
    v.field("ITA_ENDL", ITA_ENDL);
    v.field("ITA_ENDX", ITA_ENDX);
    v.field("UND_BEGL", UND_BEGL);
    v.field("UND_BEGX", UND_BEGX);
    v.field("UND_ENDL", UND_ENDL);
    v.field("UND_ENDX", UND_ENDX);
    v.field("UTLL", UTLL);
    v.field("UTLX", UTLX);
    v.field("NLQL", NLQL);
    v.field("NLQX", NLQX);
    v.field("HSDL", HSDL);
    v.field("HSDX", HSDX);
    v.field("CHR1L", CHR1L);
    v.field("CHR1X", CHR1X);
    v.field("CHR2L", CHR2L);
    v.field("CHR2X", CHR2X);
    v.field("CHR3L", CHR3L);
    v.field("CHR3X", CHR3X);
    v.field("CHR4L", CHR4L);
    v.field("CHR4X", CHR4X);
    v.field("USR1_BEGL", USR1_BEGL);
    v.field("USR1_BEGX", USR1_BEGX);
    v.field("USR1_ENDL", USR1_ENDL);
    v.field("USR1_ENDX", USR1_ENDX);
    v.field("USR2_BEGL", USR2_BEGL);
    v.field("USR2_BEGX", USR2_BEGX);
    v.field("USR2_ENDL", USR2_ENDL);
    v.field("USR2_ENDX", USR2_ENDX);
    v.field("USR3_BEGL", USR3_BEGL);
    v.field("USR3_BEGX", USR3_BEGX);
    v.field("USR3_ENDL", USR3_ENDL);
    v.field("USR3_ENDX", USR3_ENDX);
    v.field("USR4_BEGL", USR4_BEGL);
    v.field("USR4_BEGX", USR4_BEGX);
    v.field("USR4_ENDL", USR4_ENDL);
    v.field("USR4_ENDX", USR4_ENDX);
  }
};

// RP3PORT.dat: one record per printer port. DEST, kept beside the record,
// names the print system's destination the port prints to (blank: the one
// named like the port, or for LPT1 the default).
struct PortRecord {
  static constexpr const char* Label = "RP3PORT";
  static constexpr const char* FileName = "RP3PORT.dat";
  static constexpr int Size = 4;
  enum Key { PORT_KEY };
  static const std::vector<KeyDef>& keys();

  Str<4> NAME;
  Str<127> DEST;  // memo

  template <class V>
  void fields(V& v) {
    v.field("NAME", NAME);
    v.memo("DEST", DEST);
  }
};

// RP3TOKN.dat: record number 1 holds, for each printer function, the
// two-character token standing for it in report text: BEL and the character
// whose code is the function's token number.
struct TokenRecord {
  static constexpr const char* Label = "RP3TOKN";
  static constexpr const char* FileName = "RP3TOKN.dat";
  static constexpr int Size = 70;
  enum Key : int {};
  static const std::vector<KeyDef>& keys();

  // The token of a function (1 to 35, record order).
  static std::string token(int function);

  Str<2> SETUP, FINISHUP, PICA, ELITE, COND_BEG, COND_END, DBW_BEG, DBW_END;
  Str<2> SUPER_BEG, SUPER_END, SUB_BEG, SUB_END, ENH_BEG, ENH_END, EMP_BEG, EMP_END;
  Str<2> ITA_BEG, ITA_END, UND_BEG, UND_END, UTL, NLQ, HSD, CHR1, CHR2, CHR3, CHR4;
  Str<2> USR1_BEG, USR1_END, USR2_BEG, USR2_END, USR3_BEG, USR3_END, USR4_BEG, USR4_END;

  template <class V>
  void fields(V& v) {
    v.field("SETUP", SETUP);
    v.field("FINISHUP", FINISHUP);
    v.field("PICA", PICA);
    v.field("ELITE", ELITE);
    v.field("COND_BEG", COND_BEG);
    v.field("COND_END", COND_END);
    v.field("DBW_BEG", DBW_BEG);
    v.field("DBW_END", DBW_END);
    v.field("SUPER_BEG", SUPER_BEG);
    v.field("SUPER_END", SUPER_END);
    v.field("SUB_BEG", SUB_BEG);
    v.field("SUB_END", SUB_END);
    v.field("ENH_BEG", ENH_BEG);
    v.field("ENH_END", ENH_END);
    v.field("EMP_BEG", EMP_BEG);
    v.field("EMP_END", EMP_END);
    v.field("ITA_BEG", ITA_BEG);
    v.field("ITA_END", ITA_END);
    v.field("UND_BEG", UND_BEG);
    v.field("UND_END", UND_END);
    v.field("UTL", UTL);
    v.field("NLQ", NLQ);
    v.field("HSD", HSD);
    v.field("CHR1", CHR1);
    v.field("CHR2", CHR2);
    v.field("CHR3", CHR3);
    v.field("CHR4", CHR4);
    v.field("USR1_BEG", USR1_BEG);
    v.field("USR1_END", USR1_END);
    v.field("USR2_BEG", USR2_BEG);
    v.field("USR2_END", USR2_END);
    v.field("USR3_BEG", USR3_BEG);
    v.field("USR3_END", USR3_END);
    v.field("USR4_BEG", USR4_BEG);
    v.field("USR4_END", USR4_END);
  }
};

// LDC_HELP.dat: the pages of the context help, one record per page. The page
// key HELPNAME is the pair (PROCNAME, LABELNAME); the text G_TEXT is LINE1 to
// LINE3.
struct HelpRecord {
  static constexpr const char* Label = "LDC_HELP";
  static constexpr const char* FileName = "LDC_HELP.dat";
  static constexpr int Size = 273;
  enum Key { K_HELP };
  static const std::vector<KeyDef>& keys();

  Str<12> PROCNAME;
  Str<18> LABELNAME;
  std::uint8_t COLORFG = 0;
  std::uint8_t COLORBG = 0;
  Str<79> LINE1;
  Str<79> LINE2;
  Str<77> LINE3;
  Str<1> SELECT;
  Dec<7, 0> UPDATED;  // day number of the last edit
  std::uint8_t EXPORT = 0;

  template <class V>
  void fields(V& v) {
    v.field("PROCNAME", PROCNAME);
    v.field("LABELNAME", LABELNAME);
    v.field("COLORFG", COLORFG);
    v.field("COLORBG", COLORBG);
    v.field("LINE1", LINE1);
    v.field("LINE2", LINE2);
    v.field("LINE3", LINE3);
    v.field("SELECT", SELECT);
    v.field("UPDATED", UPDATED);
    v.field("EXPORT", EXPORT);
  }
};

}  // namespace data
