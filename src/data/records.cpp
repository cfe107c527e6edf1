#include "data/records.h"

#include <type_traits>

namespace data {

std::string printedZip(std::string_view zip) {
  std::string out(zip.substr(0, zip.find_last_not_of(' ') + 1));
  if (out.ends_with('-')) out.erase(out.find_last_not_of(" -") + 1);
  return out;
}

const std::vector<KeyDef>& PlayerRecord::keys() {
  static const std::vector<KeyDef> k = {
      {"NUMBERKEY", true, {"NUMBER"}},
      {"NAMEKEY", false, {"LASTNAME", "FIRSTNAME"}},
  };
  return k;
}

const std::vector<KeyDef>& ResortRecord::keys() {
  static const std::vector<KeyDef> k = {
      {"NUMBERKEY", true, {"NUMBER"}},
      {"NAMEKEY", false, {"NAME", "CITY"}},
  };
  return k;
}

const std::vector<KeyDef>& CourseRecord::keys() {
  static const std::vector<KeyDef> k = {
      {"NUMBERKEY", true, {"RESORTNO", "NUMBER"}},
      {"NAMEKEY", true, {"RESORTNO", "NAME", "TEE", "NUMBER"}},
  };
  return k;
}

const std::vector<KeyDef>& ScoreRecord::keys() {
  static const std::vector<KeyDef> k = {
      {"DATEKEY", true, {"PLAYERNO", "NEGDATE", "RESORTNO", "COURSENO"}},
      {"PLAYERKEY", false, {"PLAYERNO"}},
      {"TOURNKEY", false, {"PLAYERNO", "TOURNEY", "NEGDATE"}},
      {"COURSEKEY", false, {"PLAYERNO", "RESORTNO", "COURSENO", "NEGDATE"}},
      {"DAYKEY", false, {"DATE", "RESORTNO"}},
  };
  return k;
}

const std::vector<KeyDef>& ConditionsRecord::keys() {
  static const std::vector<KeyDef> k = {{"DAYKEY", true, {"DATE", "RESORTNO", "COURSENAME"}}};
  return k;
}

namespace {
const std::vector<KeyDef>& noKeys() {
  static const std::vector<KeyDef> k;
  return k;
}
}  // namespace

const std::vector<KeyDef>& ControlRecord::keys() {
  return noKeys();
}
const std::vector<KeyDef>& ConfigRecord::keys() {
  return noKeys();
}
const std::vector<KeyDef>& TokenRecord::keys() {
  return noKeys();
}

const std::vector<KeyDef>& TpcRecord::keys() {
  static const std::vector<KeyDef> k = {{"HCPKEY", true, {"SEX", "COURSEHCP1"}}};
  return k;
}

const std::vector<KeyDef>& PrinterRecord::keys() {
  static const std::vector<KeyDef> k = {{"PNTR_KEY", true, {"ID"}}};
  return k;
}

const std::vector<KeyDef>& PortRecord::keys() {
  static const std::vector<KeyDef> k = {{"PORT_KEY", true, {"NAME"}}};
  return k;
}

const std::vector<KeyDef>& HelpRecord::keys() {
  static const std::vector<KeyDef> k = {{"K_HELP", true, {"PROCNAME", "LABELNAME"}}};
  return k;
}

int tokenNumber(int function) {
  if (function >= 19 && function <= 20) return function + 3;  // UND_BEG, UND_END
  if (function >= 21 && function <= 23) return function - 2;  // UTL, NLQ, HSD
  return function;
}

namespace {
// Finds the control string of one function: the X fields are every second
// field after the ID.
struct ControlStringOf {
  int wanted;  // field position: 2 * function
  int position = 0;
  std::string found;
  template <class T>
  void field(const char*, T& f) {
    if constexpr (!std::is_arithmetic_v<T>) {
      if (position == wanted) found = f.str();
    }
    ++position;
  }
};
}  // namespace

std::string PrinterRecord::controlString(int token) const {
  for (int function = 1; function <= PrinterFunctions; ++function) {
    if (tokenNumber(function) != token) continue;
    ControlStringOf v{2 * function, 0, {}};
    const_cast<PrinterRecord*>(this)->fields(v);  // the visitor only reads
    return v.found;
  }
  return {};
}

std::string TokenRecord::token(int function) {
  return {'\a', static_cast<char>(tokenNumber(function))};
}

}  // namespace data
