#include "reports/pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/report_file.h"

namespace reports {

std::optional<PaperSize> localePaper() {
#if defined(__GLIBC__)
  const locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::nullopt;
  const std::string name = nl_langinfo_l(_NL_LOCALE_NAME(LC_PAPER), locale);
  // The sizes are numbers handed back in the place of the text pointer.
  const auto number = [locale](nl_item item) {
    const char* value = nl_langinfo_l(item, locale);
    unsigned int n = 0;
    std::memcpy(&n, static_cast<const void*>(&value), sizeof n);
    return n;
  };
  const unsigned int width = number(_NL_PAPER_WIDTH);
  const unsigned int height = number(_NL_PAPER_HEIGHT);
  freelocale(locale);
  if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return std::nullopt;
  if (width == 210 && height == 297) return PaperSize::A4;
  if (width == 216 && height == 279) return PaperSize::Letter;
#endif
  return std::nullopt;
}

const ControlStrings& pdfControls() {
  static const ControlStrings controls = [] {
    ControlStrings c;
    for (int code = 0; code < 256; ++code) {
      c[static_cast<std::size_t>(code)] = platform::printerToken(static_cast<std::uint8_t>(code));
    }
    return c;
  }();
  return controls;
}

namespace {

constexpr double Inch = 72;
constexpr double Margin = Inch / 4;
// The printer's form: 66 lines at 6 an inch, on a carriage 80 pica
// characters wide.
constexpr int FormLines = 66;
constexpr double LinePitch = Inch / 6;
constexpr double CarriageWidth = 8 * Inch;
constexpr std::array<double, 3> Advance = {Inch / 10, Inch / 12, Inch * 7 / 120};

constexpr const char* FontFamily = "DejaVu Sans Mono";

double advance(Pitch p) {
  return Advance[static_cast<std::size_t>(p)];
}

// One face of the font: its glyph for each code page 437 character.
struct Face {
  cairo_font_face_t* face = nullptr;
  std::array<unsigned long, 256> glyph{};
  ~Face() {
    if (face != nullptr) cairo_font_face_destroy(face);
  }
};

}  // namespace

struct PdfWriter::Impl {
  Sink& out;
  double width = 0, height = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  Face faces[2];  // regular, bold
  // The font's measures for a size of 1: the cell's height (ascent and
  // descent, which the frame characters span), the ascent, the advance.
  double fontHeight = 1, fontAscent = 1, fontAdvance = 1;
  std::vector<PrintedLine> lines;  // the page's, kept for the next page
  std::size_t used = 0;            // lines of the page in progress
  bool inked = false;              // a character printed on it
  std::vector<cairo_glyph_t> glyphs;
  int pages = 0;
  bool outFailed = false;
  std::string error;

  Impl(Sink& sink, const PdfOptions& options) : out(sink) {
    const bool letter = options.paper == PaperSize::Letter;
    width = letter ? 8.5 * Inch : 210 / 25.4 * Inch;
    height = letter ? 11 * Inch : 297 / 25.4 * Inch;
    surface = cairo_pdf_surface_create_for_stream(&Impl::take, this, width, height);
    cr = cairo_create(surface);
    if (!checked("cannot start the PDF")) return;
    if (!options.title.empty()) {
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Fairway Scorebook");
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    for (int bold = 0; bold < 2 && error.empty(); ++bold) loadFace(bold == 1);
  }

  ~Impl() {
    // A PDF left unfinished is not written out.
    outFailed = true;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }

  static cairo_status_t take(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<Impl*>(closure);
    if (!self->outFailed) {
      self->outFailed = !self->out.write({reinterpret_cast<const char*>(data), length});
    }
    return self->outFailed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }

  bool good() const { return error.empty() && !outFailed; }

  // False, with the error, when cairo failed (unless it was `out`).
  bool checked(const char* what) {
    const cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS || outFailed) return status == CAIRO_STATUS_SUCCESS;
    if (error.empty()) error = std::string(what) + ": " + cairo_status_to_string(status);
    return false;
  }

  // The face through fontconfig; another family standing in for a missing
  // one would lack the frame characters.
  void loadFace(bool bold) {
    Face& f = faces[bold ? 1 : 0];
    f.face = cairo_toy_font_face_create(FontFamily, CAIRO_FONT_SLANT_NORMAL,
                                        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_face(cr, f.face);
    cairo_set_font_size(cr, 1);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
    const bool known = ft != nullptr && ft->family_name != nullptr &&
                       std::strcmp(ft->family_name, FontFamily) == 0;
    if (ft != nullptr) cairo_ft_scaled_font_unlock_face(scaled);
    if (!known) {
      error = std::string("no font ") + FontFamily + (bold ? " Bold" : "") +
              " (install fonts-dejavu-core)";
      return;
    }
    if (!bold) {
      cairo_font_extents_t fe;
      cairo_font_extents(cr, &fe);
      cairo_text_extents_t te;
      cairo_text_extents(cr, "M", &te);
      fontHeight = fe.ascent + fe.descent;
      fontAscent = fe.ascent;
      fontAdvance = te.x_advance;
    }
    for (int c = ' '; c < 256; ++c) {
      const std::string utf8 = platform::cp437::toUtf8(std::string(1, static_cast<char>(c)));
      cairo_glyph_t* found = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           &found, &count, nullptr, nullptr,
                                           nullptr) == CAIRO_STATUS_SUCCESS &&
          count == 1) {
        f.glyph[static_cast<std::size_t>(c)] = found[0].index;
      }
      cairo_glyph_free(found);
    }
    checked("cannot load the font");
  }

  void addLine(const PrintedLine& cells) {
    if (used < lines.size()) {
      lines[used] = cells;
    } else {
      lines.push_back(cells);
    }
    ++used;
    inked = inked || !cells.empty();
  }

  static double lineWidth(const PrintedLine& cells) {
    double w = 0;
    for (const Cell& c : cells) w += advance(c.pitch);
    return w;
  }

  // Draws the page in progress and starts the next.
  void drawPage() {
    if (good()) {
      const std::size_t rows = std::max<std::size_t>(FormLines, used);
      const double pitch = std::min(LinePitch, (height - 2 * Margin) / static_cast<double>(rows));
      double widest = CarriageWidth;
      for (std::size_t l = 0; l < used; ++l) widest = std::max(widest, lineWidth(lines[l]));
      const double scale = std::min(1.0, (width - 2 * Margin) / widest);
      const double em = pitch / fontHeight;
      for (std::size_t l = 0; l < used; ++l) {
        drawLine(lines[l], Margin + static_cast<double>(l) * pitch + fontAscent * em, scale, em);
      }
      cairo_show_page(cr);
      ++pages;
      checked("cannot draw the PDF");
    }
    used = 0;
    inked = false;
  }

  // The line as runs of one face and pitch; blanks take their cells only.
  void drawLine(const PrintedLine& cells, double baseline, double scale, double em) {
    double x = Margin;
    std::size_t i = 0;
    while (i < cells.size()) {
      const bool bold = cells[i].bold;
      const Pitch pitch = cells[i].pitch;
      const double step = advance(pitch) * scale;
      const Face& face = faces[bold ? 1 : 0];
      glyphs.clear();
      for (; i < cells.size() && cells[i].bold == bold && cells[i].pitch == pitch; ++i) {
        if (cells[i].ch != ' ') glyphs.push_back({face.glyph[cells[i].ch], x, baseline});
        x += step;
      }
      if (glyphs.empty()) continue;
      cairo_set_font_face(cr, face.face);
      cairo_matrix_t m;
      cairo_matrix_init_scale(&m, step / fontAdvance, em);
      cairo_set_font_matrix(cr, &m);
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
  }

  bool finish() {
    if (good() && (inked || pages == 0)) drawPage();
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS && !outFailed && error.empty()) {
      error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
    }
    return good();
  }
};

PdfWriter::PdfWriter(Sink& out, const PdfOptions& options)
    : impl_(std::make_unique<Impl>(out, options)) {}

PdfWriter::~PdfWriter() = default;

bool PdfWriter::write(std::string_view bytes) {
  // In blocks, so that a failure stops the reading soon.
  for (std::size_t at = 0; at < bytes.size() && impl_->good(); at += BlockSize) {
    head_.read(bytes.substr(at, BlockSize));
  }
  return impl_->good();
}

bool PdfWriter::finish() {
  if (impl_->good()) head_.finish();
  return impl_->finish();
}

std::string PdfWriter::error() const {
  return impl_->error;
}

int PdfWriter::pages() const {
  return impl_->pages;
}

void PdfWriter::line(const PrintedLine& cells) {
  impl_->addLine(cells);
}

void PdfWriter::pageEnd() {
  impl_->drawPage();
}

bool writePdf(std::string_view report, const PdfOptions& options, Sink& out, std::string& error) {
  PdfWriter pdf(out, options);
  pdf.write(report);
  const bool done = pdf.finish();
  error = pdf.error();
  return done;
}

}  // namespace reports
