#include "handicap/rounds.h"

#include <string>

namespace handicap {

void setNote(data::App& app, std::string_view text) {
  const std::size_t width = decltype(app.X_T.NOTE)::size;
  app.X_T.NOTE = text.size() < width ? std::string(width - text.size(), ' ') + std::string(text)
                                     : std::string(text);
}

}  // namespace handicap
