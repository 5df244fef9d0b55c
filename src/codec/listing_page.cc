#include "codec/listing_page.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace trp520 {
namespace {

constexpr double kCourierWidth = 0.6;
constexpr double kCourierAscent = 0.629;
// Characters per inch a printer offers: pica, elite, 15, and condensed
// (ESC/P condensed pica and elite).
constexpr double kSteps[] = {10, 12, 15, 120.0 / 7.0, 20};

}  // namespace

ListingPage fitListingOnA4(std::size_t widest, bool condensed, int lineSpacing) {
  const double usable = kA4Width - 2 * kPageMargin;
  const double columns = static_cast<double>(std::max<std::size_t>(widest, 1));
  ListingPage page;
  const std::span<const double> steps = condensed ? std::span(kSteps).subspan(3) : std::span(kSteps);
  // Rounded up to hundredths, as a spooler is asked for it, so the line
  // still fits.
  page.charactersPerInch = std::ceil(columns * 72 / usable * 100) / 100;
  for (double step : steps) {
    const double cpi = std::round(step * 100) / 100;
    if (columns * 72 / cpi <= usable) {
      page.charactersPerInch = cpi;
      break;
    }
  }
  page.pitch = 72 / page.charactersPerInch;
  page.leading = lineSpacing;
  page.linesPerPage = std::max(1, static_cast<int>((kA4Height - 2 * kPageMargin) / page.leading));
  page.left = std::max(kPageMargin, (kA4Width - columns * page.pitch) / 2);
  page.fontSize = std::min(page.pitch / kCourierWidth, page.leading);
  page.horizontalScaling = page.pitch / (page.fontSize * kCourierWidth) * 100;
  page.firstBaseline = kA4Height - kPageMargin - page.fontSize * kCourierAscent;
  return page;
}

}  // namespace trp520
