#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/records.h"
#include "data/store.h"

namespace {

struct At {
  const char* field;
  int offset;
  int size;
};

template <class R>
void expectLayout(const std::vector<At>& table) {
  const auto& layout = data::layoutOf<R>();
  for (const At& row : table) {
    auto it = std::find_if(layout.begin(), layout.end(),
                           [&](const data::FieldInfo& f) { return f.name == row.field; });
    ASSERT_NE(it, layout.end()) << R::Label << " " << row.field;
    EXPECT_EQ(it->offset, row.offset) << R::Label << " " << row.field;
    EXPECT_EQ(it->size, row.size) << R::Label << " " << row.field;
  }
  int end = 0;
  for (const auto& f : layout)
    if (!f.memo) end = std::max(end, f.offset + f.size);
  EXPECT_EQ(end, R::Size) << R::Label;
  R rec;
  data::RecordFile<R> file{rec};
  EXPECT_EQ(static_cast<int>(file.image().size()), R::Size) << R::Label;
}

TEST(Layout, Player) {
  expectLayout<data::PlayerRecord>(
      {{"NUMBER", 0, 2},       {"NAME", 2, 29},        {"LASTNAME", 31, 15},
       {"FIRSTNAME", 46, 12},  {"ADDRESS1", 58, 25},   {"ADDRESS2", 83, 25},
       {"CITY", 108, 15},      {"STATE", 123, 2},      {"ZIP", 125, 10},
       {"HOMEPHONE", 135, 13}, {"WORKPHONE", 148, 13}, {"HCPINDEX", 161, 2},
       {"TRENDINDEX", 163, 2}, {"COURSEHCP", 165, 2},  {"TRENDCHCP", 167, 2},
       {"HOMERESORT", 169, 2}, {"HOMECOURSE", 171, 2}, {"REDUCED", 173, 1},
       {"SEX", 174, 1},        {"LOWINDEX", 175, 2}});
}

TEST(Layout, Resort) {
  expectLayout<data::ResortRecord>({{"NAME", 0, 28},
                                    {"NUMBER", 28, 2},
                                    {"ADDRESS1", 30, 25},
                                    {"ADDRESS2", 55, 25},
                                    {"CITY", 80, 15},
                                    {"STATE", 95, 2},
                                    {"ZIP", 97, 10},
                                    {"INFOPHONE", 107, 13},
                                    {"TEEPHONE", 120, 13},
                                    {"TEACHPRO", 133, 29},
                                    {"TOURPRO", 162, 29},
                                    {"AMENITIES", -1, 70}});
}

TEST(Layout, Course) {
  expectLayout<data::CourseRecord>({{"HCPHOLE1", 0, 1},
                                    {"HCPHOLE18", 17, 1},
                                    {"SEQNO", 18, 4},
                                    {"RESORTNO", 22, 2},
                                    {"NUMBER", 24, 2},
                                    {"NAME", 26, 25},
                                    {"TEE", 51, 10},
                                    {"SLOPE", 61, 3},
                                    {"RATING", 64, 2},
                                    {"YARDAGE", 66, 2},
                                    {"PAR1", 68, 1},
                                    {"PAR18", 85, 1},
                                    {"TOTALPAR", 86, 1},
                                    {"PARS1", 87, 1},
                                    {"PARS18", 104, 1},
                                    {"YARDS1", 105, 2},
                                    {"YARDS18", 139, 2},
                                    {"HCP1", 141, 1},
                                    {"HCP18", 158, 1}});
}

TEST(Layout, Score) {
  expectLayout<data::ScoreRecord>(
      {{"PLAYERNO", 0, 2},   {"RESORTNO", 2, 2},    {"COURSENO", 4, 2},   {"DATE", 6, 4},
       {"NEGDATE", 10, 4},   {"TOURNEY", 14, 1},    {"HCPINDEX", 15, 2},  {"SCORE1", 17, 1},
       {"SCORE9", 25, 1},    {"OUT", 26, 1},        {"SCORE10", 27, 1},   {"SCORE18", 35, 1},
       {"IN", 36, 1},        {"TOTAL", 37, 1},      {"PAR3HOLES", 38, 1}, {"DIFFERENTIAL", 39, 2},
       {"EAGLES", 41, 1},    {"BIRDIES", 42, 1},    {"PARS", 43, 1},      {"BOGEYS", 44, 1},
       {"DBLBOGEYS", 45, 1}, {"OTHERS", 46, 1},     {"TOPAR1", 47, 2},    {"TOPAR18", 81, 2},
       {"FAIRWAY1", 83, 1},  {"FAIRWAY18", 100, 1}, {"DIF", 101, 2},      {"DIFPCT", 103, 3},
       {"PUTTS1", 106, 1},   {"PUTTS18", 123, 1},   {"PUTTS", 124, 2},    {"GIR1", 126, 1},
       {"GIR18", 143, 1},    {"GIR", 144, 2},       {"ADJGROSS", 146, 1}, {"PCC", 147, 2},
       {"WHSDIFF", 149, 2}});
}

TEST(Layout, ControlAndCourseHandicapTable) {
  expectLayout<data::ControlRecord>({{"ROUNDSREQ", 0, 1},
                                     {"SCORESUSED", 1, 1},
                                     {"PERCENT", 2, 8},
                                     {"RULES", 10, 1},
                                     {"PRINTEDINDEX", 11, 1}});
  expectLayout<data::ConditionsRecord>(
      {{"DATE", 0, 4}, {"RESORTNO", 4, 2}, {"COURSENAME", 6, 25}, {"PCC", 31, 2}});
  expectLayout<data::TpcRecord>({{"SEX", 0, 1},
                                 {"LOWINDEX1", 1, 8},
                                 {"HIGHINDEX1", 9, 8},
                                 {"COURSEHCP1", 17, 2},
                                 {"COURSEHCP2", 19, 2},
                                 {"LOWINDEX2", 21, 8},
                                 {"HIGHINDEX2", 29, 8}});
}

TEST(Layout, RoutingFiles) {
  expectLayout<data::ConfigRecord>({{"LASTPNTR", 0, 1},
                                    {"PNTRA", 1, 20},
                                    {"PORTA", 21, 4},
                                    {"PNTRB", 25, 20},
                                    {"PORTB", 45, 4},
                                    {"PNTRC", 49, 20},
                                    {"PORTC", 69, 4},
                                    {"PNTRD", 73, 20},
                                    {"PORTD", 93, 4},
                                    {"USR1_LBL", 97, 15},
                                    {"USR2_LBL", 112, 15},
                                    {"USR3_LBL", 127, 15},
                                    {"USR4_LBL", 142, 15}});
  expectLayout<data::PortRecord>({{"NAME", 0, 4}});

  // Printer functions: name, offset of the L byte, size of the X string.
  const std::vector<At> functions = {
      {"SETUP", 20, 40},      {"FINISHUP", 61, 40},   {"PICA", 102, 15},     {"ELITE", 118, 15},
      {"COND_BEG", 134, 15},  {"COND_END", 150, 15},  {"DBW_BEG", 166, 15},  {"DBW_END", 182, 15},
      {"SUPER_BEG", 198, 15}, {"SUPER_END", 214, 15}, {"SUB_BEG", 230, 15},  {"SUB_END", 246, 15},
      {"ENH_BEG", 262, 15},   {"ENH_END", 278, 15},   {"EMP_BEG", 294, 15},  {"EMP_END", 310, 15},
      {"ITA_BEG", 326, 15},   {"ITA_END", 342, 15},   {"UND_BEG", 358, 15},  {"UND_END", 374, 15},
      {"UTL", 390, 15},       {"NLQ", 406, 15},       {"HSD", 422, 15},      {"CHR1", 438, 20},
      {"CHR2", 459, 20},      {"CHR3", 480, 20},      {"CHR4", 501, 20},     {"USR1_BEG", 522, 20},
      {"USR1_END", 543, 20},  {"USR2_BEG", 564, 20},  {"USR2_END", 585, 20}, {"USR3_BEG", 606, 20},
      {"USR3_END", 627, 20},  {"USR4_BEG", 648, 20},  {"USR4_END", 669, 20}};
  ASSERT_EQ(functions.size(), 35u);
  std::vector<std::string> names;
  std::vector<At> printer = {{"ID", 0, 20}}, tokens;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    names.push_back(std::string(functions[i].field) + "L");
    names.push_back(std::string(functions[i].field) + "X");
  }
  for (std::size_t i = 0; i < functions.size(); ++i) {
    printer.push_back({names[2 * i].c_str(), functions[i].offset, 1});
    printer.push_back({names[2 * i + 1].c_str(), functions[i].offset + 1, functions[i].size});
    tokens.push_back({functions[i].field, 2 * static_cast<int>(i), 2});
  }
  expectLayout<data::PrinterRecord>(printer);
  expectLayout<data::TokenRecord>(tokens);
}

TEST(Layout, HelpPages) {
  expectLayout<data::HelpRecord>({{"PROCNAME", 0, 12},
                                  {"LABELNAME", 12, 18},
                                  {"COLORFG", 30, 1},
                                  {"COLORBG", 31, 1},
                                  {"LINE1", 32, 79},
                                  {"LINE2", 111, 79},
                                  {"LINE3", 190, 77},
                                  {"SELECT", 267, 1},
                                  {"UPDATED", 268, 4},
                                  {"EXPORT", 272, 1}});
}

TEST(Layout, ImageHoldsEachFieldAtItsOffset) {
  data::ScoreRecord sco;
  data::RecordFile<data::ScoreRecord> scores{sco};
  sco.PLAYERNO = 0x0102;
  sco.SCORE(9) = 0x09;
  sco.OUT = 0xAB;
  sco.SCORE(10) = 0x10;
  sco.HCPINDEX = -12.3;
  sco.DIFPCT = 87.5;
  const std::string img = scores.image();
  EXPECT_EQ(img.substr(0, 2), std::string("\x02\x01"));
  EXPECT_EQ(img[25], '\x09');
  EXPECT_EQ(img[26], '\xAB');
  EXPECT_EQ(img[27], '\x10');
  EXPECT_EQ(img.substr(15, 2), std::string("\xD1\x23"));  // packed decimal, sign first
  EXPECT_EQ(img.substr(103, 3), std::string("\x00\x08\x75", 3));
}

TEST(Layout, PrinterTokensAndControlStrings) {
  EXPECT_EQ(data::tokenNumber(1), 1);
  EXPECT_EQ(data::tokenNumber(18), 18);
  EXPECT_EQ(data::tokenNumber(19), 22);  // UND_BEG
  EXPECT_EQ(data::tokenNumber(20), 23);  // UND_END
  EXPECT_EQ(data::tokenNumber(21), 19);  // UTL
  EXPECT_EQ(data::tokenNumber(23), 21);  // HSD
  EXPECT_EQ(data::tokenNumber(35), 35);
  EXPECT_EQ(data::TokenRecord::token(19), std::string("\a\x16"));

  data::PrinterRecord prn;
  prn.UND_BEGX = "\033-1";
  prn.UTLX = "\033x0";
  prn.USR4_ENDX = "end";
  EXPECT_EQ(prn.controlString(22), "\033-1");
  EXPECT_EQ(prn.controlString(19), "\033x0");
  EXPECT_EQ(prn.controlString(35), "end");
  EXPECT_EQ(prn.controlString(36), "");
}

// The traits a record declares land on its fields: a run's on each of its
// elements, and a name that is no field of the record is a mistake.
template <class R>
std::vector<std::pair<std::string, data::Trait>> traitsOf() {
  std::vector<std::pair<std::string, data::Trait>> out;
  for (const auto& f : data::layoutOf<R>())
    if (f.trait != data::Trait::AsStored) out.emplace_back(f.name, f.trait);
  return out;
}

TEST(Layout, TraitsLandOnTheFieldsTheyName) {
  using T = data::Trait;
  using Marked = std::vector<std::pair<std::string, data::Trait>>;
  EXPECT_EQ(traitsOf<data::PlayerRecord>(), (Marked{{"ZIP", T::Zip},
                                                    {"HCPINDEX", T::NegatedHandicap},
                                                    {"TRENDINDEX", T::NegatedHandicap},
                                                    {"COURSEHCP", T::NegatedHandicap},
                                                    {"TRENDCHCP", T::NegatedHandicap},
                                                    {"LOWINDEX", T::NegatedHandicap}}));
  EXPECT_EQ(
      traitsOf<data::ScoreRecord>(),
      (Marked{{"DATE", T::Date}, {"NEGDATE", T::Internal}, {"HCPINDEX", T::NegatedHandicap}}));
  Marked course{{"SEQNO", T::Internal}};
  for (int h = 1; h <= 18; ++h) course.emplace_back("PARS" + std::to_string(h), T::Internal);
  EXPECT_EQ(traitsOf<data::CourseRecord>(), course);
  EXPECT_TRUE(traitsOf<data::ResortRecord>().empty());

  auto named = [](const auto& traits, const auto& layout) {
    for (const data::FieldTrait& t : traits) {
      const bool found = std::any_of(layout.begin(), layout.end(), [&](const data::FieldInfo& f) {
        return f.trait == t.trait && f.name.starts_with(t.name);
      });
      EXPECT_TRUE(found) << t.name;
    }
  };
  named(data::PlayerRecord::Traits, data::layoutOf<data::PlayerRecord>());
  named(data::ScoreRecord::Traits, data::layoutOf<data::ScoreRecord>());
  named(data::CourseRecord::Traits, data::layoutOf<data::CourseRecord>());
}

}  // namespace
