#include "reports/print_head.h"

#include "platform/report_file.h"

namespace reports {

namespace {

// The token codes of the functions a face or pitch stands for (RP3TOKN).
enum Code : std::uint8_t {
  PicaOn = 3,
  EliteOn = 4,
  CondensedOn = 5,
  CondensedOff = 6,
  EnhancedOn = 13,
  EnhancedOff = 14,
  EmphasisedOn = 15,
  EmphasisedOff = 16,
};

}  // namespace

void PrintHead::read(std::string_view bytes) {
  for (const char byte : bytes) {
    const auto c = static_cast<std::uint8_t>(byte);
    if (pendingBel_) {
      pendingBel_ = false;
      token(c);
    } else if (c == platform::report::Bel) {
      pendingBel_ = true;
    } else if (c == '\r') {
      head_ = 0;
    } else if (c == '\n') {
      endLine();
    } else if (c == platform::report::FormFeed) {
      if (!line_.empty()) endLine();
      paper_.pageEnd();
    } else if (c >= ' ' && c != 127) {
      put(c);
    }
  }
}

void PrintHead::finish() {
  if (!line_.empty()) endLine();
}

void PrintHead::token(std::uint8_t code) {
  switch (code) {
    case PicaOn:
      pitch_ = textPitch_ = Pitch::Pica;
      break;
    case EliteOn:
      pitch_ = textPitch_ = Pitch::Elite;
      break;
    case CondensedOn:
      pitch_ = Pitch::Condensed;
      break;
    case CondensedOff:
      pitch_ = textPitch_;
      break;
    case EnhancedOn:
    case EnhancedOff:
      enhanced_ = code == EnhancedOn;
      break;
    case EmphasisedOn:
    case EmphasisedOff:
      emphasised_ = code == EmphasisedOn;
      break;
    default:
      break;
  }
}

void PrintHead::put(std::uint8_t ch) {
  const Cell cell{ch, emphasised_ || enhanced_, pitch_};
  if (head_ < line_.size()) {
    line_[head_] = cell;
  } else {
    line_.push_back(cell);
  }
  ++head_;
}

void PrintHead::endLine() {
  paper_.line(line_);
  line_.clear();
  head_ = 0;
}

}  // namespace reports
