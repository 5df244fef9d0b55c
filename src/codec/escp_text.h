// The ESC/P printer language as far as the listing speaks it, and the
// plain text a listing prints as: what a dot-matrix printer would put on
// paper, without the bytes that only tell it how. Printers that take plain
// text or pages (a spooler's text job, a PDF file, a listing on the
// terminal) start from this text and the two things the control bytes
// said: condensed characters and the line spacing.
//
// The one place that knows these bytes: the listing writes the framing
// below, and every printer that is not an ESC/P printer reads it back here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trp520::escp {

// Around a listing whose comment starts with "%": condensed characters
// (15), superscript (ESC "S0"), line spacing 5/72 inch (ESC "A" 5); and
// back to normal after the form feed: condensed off (18), superscript off
// (ESC "T"), line spacing 1/6 inch (ESC "2").
inline constexpr std::string_view kCondensedStart = "\x0f\x1bS0\x1b" "A\x05";
inline constexpr std::string_view kCondensedEnd = "\x12\x1bT\x1b" "2";

// Line spacing in 1/72 inch: the printer's own 1/6 inch, and the
// condensed listing's 5/72 inch.
inline constexpr int kNormalLineSpacing = 12;
inline constexpr int kCondensedLineSpacing = 5;

struct PlainText {
  // The printed lines in code page 437, without line ends and control
  // bytes; blanks kept as printed (trailing ones too). An empty line
  // stays an empty line.
  std::vector<std::string> lines;
  // Indexes into `lines` where a form feed started a new page, ascending,
  // none 0 or past the end (a form feed before any text or after the last
  // line starts no page).
  std::vector<std::size_t> pageStarts;
  // The text was printed in condensed characters (15 ... 18).
  bool condensed = false;
  // The line spacing of the text, in 1/72 inch: the one in force at its
  // first line (ESC "A" n sets n, ESC "2" and ESC "@" 12, ESC "0" 9).
  int lineSpacing = kNormalLineSpacing;

  // Characters in the longest line.
  std::size_t widest() const;
  // The lines of each page (a listing has one page unless a form feed
  // stands between lines); never empty.
  std::vector<std::vector<std::string>> pages() const;
};

// Reads printer bytes: LF ends a line, CR returns the carriage and is
// dropped (the listing ends its lines with CR LF), FF ends the page.
// ESC sequences are dropped with their parameter bytes (ESC "S", "A",
// "3", "J", "U", "W" take one; any other ESC sequence is taken to have
// none), and so is every other control byte. Bytes of 128 and above are
// text (code page 437).
PlainText toPlainText(std::string_view bytes);

}  // namespace trp520::escp
