#include "codec/listing_page.h"

#include <gtest/gtest.h>

namespace trp520 {
namespace {

TEST(ListingPage, PitchSpacingAndFontForTheWidestLine) {
  struct Case {
    std::size_t widest;
    bool condensed;
    int lineSpacing;
    double cpi;
    double leading;
    int linesPerPage;
    double fontSize;
    double scaling;
  };
  const Case cases[] = {
      // The listing's 80 columns: 12 characters per inch (10 would not
      // fit between the margins), 1/6-inch lines, Courier at 10 points.
      {80, false, 12, 12, 12, 64, 10, 100},
      {72, false, 12, 10, 12, 64, 12, 100},
      {100, false, 12, 15, 12, 64, 8, 100},
      // Condensed: ESC/P condensed characters on 5/72-inch lines; the
      // font is held to the lines' height and widened to the pitch.
      {80, true, 5, 17.14, 5, 153, 5, 140.02},
      {120, true, 5, 17.14, 5, 153, 5, 140.02},
      {145, true, 5, 20, 5, 153, 5, 120},
      // A file name of 255 characters after "Arquivo: ": the pitch that
      // just fits.
      {264, false, 12, 36.33, 12, 64, 72 / 36.33 / 0.6, 100},
      {0, false, 12, 10, 12, 64, 12, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.widest << (c.condensed ? " condensed" : ""));
    const ListingPage p = fitListingOnA4(c.widest, c.condensed, c.lineSpacing);
    EXPECT_DOUBLE_EQ(p.charactersPerInch, c.cpi);
    EXPECT_NEAR(p.pitch, 72 / c.cpi, 1e-9);
    EXPECT_EQ(p.leading, c.leading);
    EXPECT_EQ(p.linesPerPage, c.linesPerPage);
    EXPECT_NEAR(p.fontSize, c.fontSize, 1e-9);
    EXPECT_NEAR(p.horizontalScaling, c.scaling, 0.01);
  }
}

// Whatever the width, the widest line lies between the margins, centred
// when there is room, and a page's lines between the top and bottom ones.
TEST(ListingPage, TheWidestLineAndTheLinesFitThePage) {
  for (bool condensed : {false, true}) {
    for (std::size_t widest = 1; widest <= 300; ++widest) {
      const ListingPage p = fitListingOnA4(widest, condensed, condensed ? 5 : 12);
      const double width = static_cast<double>(widest) * p.pitch;
      EXPECT_GE(p.left, kPageMargin) << widest;
      EXPECT_LE(p.left + width, kA4Width - kPageMargin + 1e-9) << widest;
      EXPECT_NEAR(p.left - kPageMargin, std::max(0.0, (kA4Width - 2 * kPageMargin - width) / 2), 1e-9) << widest;
      EXPECT_LE(p.fontSize * 0.6 * p.horizontalScaling / 100, p.pitch + 1e-9) << widest;
      EXPECT_LE(p.linesPerPage * p.leading, kA4Height - 2 * kPageMargin) << widest;
      EXPECT_GT((p.linesPerPage + 1) * p.leading, kA4Height - 2 * kPageMargin) << widest;
    }
  }
  EXPECT_NEAR(fitListingOnA4(80, false, 12).firstBaseline, kA4Height - kPageMargin - 6.29, 1e-9);
}

}  // namespace
}  // namespace trp520
