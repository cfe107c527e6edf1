// What a printer makes of a report's bytes: the lines it prints, each a row
// of cells in the face and pitch the printer tokens chose, and the page
// ends. The PDF and the readable text copy both read a report through it, so
// they break lines and pages, and drop the tokens, as the printer does.
//
// A carriage return puts the head back to the line's first cell, a line
// feed starts the next line (as the print system's text filters take it),
// a form feed ends the page and the line in progress with it. A character printed where the head
// stands over an earlier one takes its cell. The other control characters print nothing; so do
// tokens that no face or pitch stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace reports {

// Characters per inch: pica 10, elite 12, condensed 17.14.
enum class Pitch : std::uint8_t { Pica, Elite, Condensed };

struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  bool bold = false;      // emphasised or enhanced
  Pitch pitch = Pitch::Pica;
  bool operator==(const Cell&) const = default;
};

using PrintedLine = std::vector<Cell>;

class PrintHead {
 public:
  class Paper {
   public:
    virtual ~Paper() = default;
    // A line the paper moved on from; empty for a blank line.
    virtual void line(const PrintedLine& cells) = 0;
    virtual void pageEnd() = 0;
  };

  explicit PrintHead(Paper& paper) : paper_(paper) {}

  // Reads the next bytes of the report; a token may be cut between two reads.
  void read(std::string_view bytes);
  // Ends the report: a line no line feed ended goes to the paper.
  void finish();

 private:
  void token(std::uint8_t code);
  void put(std::uint8_t ch);
  void endLine();

  Paper& paper_;
  PrintedLine line_;
  std::size_t head_ = 0;  // the cell the next character prints in
  bool pendingBel_ = false;
  Pitch pitch_ = Pitch::Pica;
  Pitch textPitch_ = Pitch::Pica;  // pica or elite, back when condensed ends
  bool emphasised_ = false;
  bool enhanced_ = false;
};

}  // namespace reports
