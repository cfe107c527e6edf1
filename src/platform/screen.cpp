#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace platform {

Screen::Screen() : cells_(Rows * Cols) {}

const Cell& Screen::at(int row, int col) const {
  if (!inside(row, col)) throw std::out_of_range("screen cell outside 80 x 25");
  return cells_[(row - 1) * Cols + (col - 1)];
}

Cell& Screen::at(int row, int col) {
  return const_cast<Cell&>(static_cast<const Screen&>(*this).at(row, col));
}

void Screen::put(int row, int col, std::string_view text, Attr a) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), a);
  }
}

void Screen::put(int row, int col, std::uint8_t ch, Attr a) {
  if (inside(row, col)) at(row, col) = Cell{ch, a};
}

void Screen::paint(int row, int col, int width, Attr a) {
  for (int c = col; c < col + width; ++c) {
    if (inside(row, c)) at(row, c).attr = a;
  }
}

void Screen::fill(int row, int col, int height, int width, std::uint8_t ch, Attr a) {
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) put(r, c, ch, a);
  }
}

std::string Screen::text(int row, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width && c <= Cols; ++c) out += static_cast<char>(at(row, c).ch);
  return out;
}

namespace {

// Corner and edge characters: top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical, left tee, right tee.
struct FrameChars {
  std::uint8_t tl, tr, bl, br, h, v, lt, rt;
};

FrameChars frameChars(Frame f) {
  switch (f) {
    case Frame::Single:
      return {218, 191, 192, 217, 196, 179, 195, 180};
    case Frame::Double:
      return {201, 187, 200, 188, 205, 186, 204, 185};
    case Frame::Block:
      return {219, 219, 219, 219, 219, 219, 219, 219};
    case Frame::None:
      break;
  }
  return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

}  // namespace

Window::Window(Screen& screen, int row, int col, int height, int width, Frame frame, Attr a)
    : screen_(screen), row_(row), col_(col), height_(height), width_(width), attr_(a) {
  saved_.reserve(static_cast<std::size_t>(height * width));
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) {
      saved_.push_back(Screen::inside(r, c) ? screen.at(r, c) : Cell{});
    }
  }
  screen.fill(row, col, height, width, ' ', a);
  if (frame != Frame::None) box(1, 1, height, width, frame);
}

Window::~Window() {
  close();
}

void Window::close() {
  if (!open_) return;
  open_ = false;
  std::size_t i = 0;
  for (int r = row_; r < row_ + height_; ++r) {
    for (int c = col_; c < col_ + width_; ++c, ++i) {
      if (Screen::inside(r, c)) screen_.at(r, c) = saved_[i];
    }
  }
}

void Window::put(int r, int c, std::string_view text) {
  put(r, c, text, attr_);
}

void Window::put(int r, int c, std::string_view text, Attr a) {
  if (r < 1 || r > height_) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int cc = c + static_cast<int>(i);
    if (cc < 1 || cc > width_) continue;
    screen_.put(row_ + r - 1, col_ + cc - 1, static_cast<std::uint8_t>(text[i]), a);
  }
}

void Window::clear(int r, int c, int width) {
  put(r, c, std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
}

std::string Window::text(int r, int c, int width) const {
  return screen_.text(row_ + r - 1, col_ + c - 1, width);
}

void Window::separator(int r) {
  FrameChars f = frameChars(Frame::Single);
  std::string line(static_cast<std::size_t>(width_), static_cast<char>(f.h));
  line.front() = static_cast<char>(f.lt);
  line.back() = static_cast<char>(f.rt);
  put(r, 1, line);
}

void Window::box(int r, int c, int height, int width, Frame frame) {
  FrameChars f = frameChars(frame);
  auto ch = [](std::uint8_t b) { return std::string(1, static_cast<char>(b)); };
  std::string mid(static_cast<std::size_t>(std::max(width - 2, 0)), static_cast<char>(f.h));
  put(r, c, ch(f.tl) + mid + ch(f.tr));
  for (int i = 1; i < height - 1; ++i) {
    put(r + i, c, ch(f.v));
    put(r + i, c + width - 1, ch(f.v));
  }
  put(r + height - 1, c, ch(f.bl) + mid + ch(f.br));
}

std::string padOrCut(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string centreOrCut(std::string_view text, std::size_t width) {
  const std::string_view s = text.substr(0, width);
  const std::size_t left = (width - s.size()) / 2;
  return std::string(left, ' ') + std::string(s) + std::string(width - left - s.size(), ' ');
}

void drawLabels(Window& win, std::initializer_list<Label> labels) {
  for (const Label& l : labels) win.put(l.row, l.col, l.text);
}

}  // namespace platform
