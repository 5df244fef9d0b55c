// How a plain listing (codec/escp_text.h) is set on a page when the
// printer is not the dot-matrix printer it was made for: A4 paper with
// half-inch margins, the listing's own line spacing, and the widest
// character pitch of the printer's steps that still fits the widest line
// (10, 12 or 15 characters per inch; condensed 17.14 or 20, as ESC/P
// condensed characters), or the pitch that just fits a longer line. A
// spooler's text job asks for this pitch and spacing; a PDF file draws
// its lines with it.
#pragma once

#include <cstddef>

namespace trp520 {

// A4 in points (1/72 inch).
inline constexpr double kA4Width = 595.276;
inline constexpr double kA4Height = 841.89;
inline constexpr double kPageMargin = 36.0;

struct ListingPage {
  double charactersPerInch = 0;
  double pitch = 0;    // points from one character to the next: 72 / charactersPerInch
  double leading = 0;  // points from one line to the next: the listing's line spacing
  int linesPerPage = 0;
  double left = 0;           // the lines' left edge: the widest line centred, at least the margin
  double firstBaseline = 0;  // the baseline of a page's first line
  // Courier (a character 0.6 of its size wide): the largest size whose
  // characters fit the pitch and that is set solid on the lines (no
  // larger than the leading, so the lines stay apart and a reader of the
  // text sees an empty line as one), and the horizontal scaling (percent)
  // that widens it to the pitch.
  double fontSize = 0;
  double horizontalScaling = 100;
};

// REQUIRES: lineSpacing > 0 (points).
ListingPage fitListingOnA4(std::size_t widest, bool condensed, int lineSpacing);

}  // namespace trp520
