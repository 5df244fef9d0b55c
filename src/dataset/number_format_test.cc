#include "dataset/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "dataset/number_reading.h"
#include "tests/support/scoped_locale.h"

namespace trp520 {
namespace {

TEST(PlainNumberFormat, Integers) {
  EXPECT_EQ(formatPlain(5), " 5 ");
  EXPECT_EQ(formatPlain(-3), "-3 ");
  EXPECT_EQ(formatPlain(0), " 0 ");
  EXPECT_EQ(formatPlain(1279), " 1279 ");
  EXPECT_EQ(formatPlain(-32768), "-32768 ");
}

TEST(PlainNumberFormat, SinglePrecision) {
  struct Case { float v; const char* text; };
  const Case cases[] = {
      {14.5f, " 14.5 "}, {80.0f, " 80 "}, {0.5f, " .5 "}, {-21.4f, "-21.4 "},
      {-10.7f, "-10.7 "}, {0.00625f, " .00625 "}, {0.004999922363f, " .004999923 "}, {1e-12f, " 1E-12 "},
      {1234567.0f, " 1234567 "}, {0.1f, " .1 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatPlain(c.v), c.text) << c.v;
}

TEST(PlainNumberFormat, DoublePrecision) {
  struct Case { double v; const char* text; };
  const Case cases[] = {
      {14.5, " 14.5 "}, {17.149736, " 17.149736 "}, {14.499774, " 14.499774 "},
      {450.0, " 450 "}, {0.1, " .1 "}, {-0.25, "-.25 "}, {145.4, " 145.4 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatPlain(c.v), c.text) << c.v;
}

TEST(FixedFormat, PicturesWithPadding) {
  EXPECT_EQ(formatFixed(450.0, 8, 4), "450.0000");
  EXPECT_EQ(formatFixed(0.0, 8, 4), "  0.0000");
  EXPECT_EQ(formatFixed(145.39999999, 8, 4), "145.4000");
  EXPECT_EQ(formatFixed(6.25, 10, 7), " 6.2500000");
  EXPECT_EQ(formatFixed(1234.5, 8, 4), "%1234.5000");
}

// formatFixed writes what the rounded value written with formatDecimals
// reads, for every value a screen or the listing can hold and past them:
// halves, values just below and above a half, negative values and zeros,
// values too wide for the picture, and values too large for whole units.
TEST(FixedFormat, TheRoundedValueWithItsDecimals) {
  const auto rounded = [](double value, int width, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double r = std::round(std::fabs(value) * scale) / scale;
    if (value < 0) r = -r;
    const std::string s = formatDecimals(r, decimals);
    if (static_cast<int>(s.size()) > width) return "%" + s;
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
  };
  std::vector<double> values = {0.0,     -0.0,     0.00005, -0.00005, 0.5,   -0.5,  1.5,     2.5,
                                0.04,    -0.04,    999.99995, 9999.5, 1e14,  1e15,  4.5e15,  1e300,
                                -1e300,  std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // Frequencies on and off the grids of the bands, as the synthesizer reads them back.
  for (double mhz = 128.0; mhz < 514.0; mhz += 0.00625 * 997) {
    values.push_back(mhz);
    values.push_back(std::nextafter(mhz, 0.0));
    values.push_back(mhz + 0.00005);
    values.push_back(-mhz);
  }
  for (double v : values)
    for (int decimals : {0, 1, 2, 4, 5, 7, 12, 16})
      for (int width : {2, 8, 10}) EXPECT_EQ(formatFixed(v, width, decimals), rounded(v, width, decimals)) << v << " " << decimals;
}

TEST(ReadNumber, TakesTheLeadingNumber) {
  struct Case { const char* text; double v; };
  const Case cases[] = {
      {"450.5", 450.5}, {"  12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}, {".5", 0.5},
      {"1e2", 100}, {"1E", 1}, {"+7", 7}, {"450,5", 450}, {"100 ", 100}, {"-", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.v) << c.text;
}

TEST(ParseNumber, TakesOnlyAWholeNumber) {
  struct Case { const char* text; std::optional<double> v; };
  const Case cases[] = {
      {"450.5", 450.5}, {" 450 ", 450}, {"0", 0}, {"-0", 0}, {".5", 0.5}, {"450.", 450},
      {"+7", 7}, {"4.5e2", 450}, {"4.5D2", 450}, {"o450", {}}, {"abc", {}}, {"450a", {}},
      {"4 50", {}}, {"1E", {}}, {"", {}}, {"-", {}}, {".", {}}, {"1e999", {}}, {"1e-999", 0}, {"-0.001e-400", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.v) << c.text;
}

// Every number the screens, the listing and the files hold is read and
// written by the same rules in every locale: a decimal point, never the
// comma of a Brazilian desktop (where "460.1250" would read as 460 and
// 1.5 print as "1,5").
TEST(NumbersInEveryLocale, ReadAndWrittenWithThePoint) {
  const auto brazil = testing::brazilianLocale();
  if (!brazil.active()) GTEST_SKIP() << "no Portuguese (Brazil) locale on this system";
  struct Written { std::string got, want; };
  const Written written[] = {
      {formatPlain(14.5f), " 14.5 "},
      {formatPlain(0.00625f), " .00625 "},
      {formatPlain(1e-12f), " 1E-12 "},
      {formatPlain(17.149736), " 17.149736 "},
      {formatPlain(-0.25), "-.25 "},
      {formatFixed(460.125, 8, 4), "460.1250"},
      {formatFixed(1.5, 3, 1), "1.5"},
      {formatFixed(6.25, 10, 7), " 6.2500000"},
      {formatFixed(1234.5, 8, 4), "%1234.5000"},
  };
  for (const auto& w : written) EXPECT_EQ(w.got, w.want) << brazil.name();
  struct Read { const char* text; std::optional<double> parsed; double leading; };
  const Read read[] = {
      {"460.1250", 460.125, 460.125}, {"450.0008", 450.0008, 450.0008}, {".5", 0.5, 0.5},
      {"4.5e2", 450, 450},            {"460,1500", {}, 460},            {"1,5", {}, 1},
  };
  for (const auto& r : read) {
    EXPECT_EQ(parseNumber(r.text), r.parsed) << r.text << " in " << brazil.name();
    EXPECT_DOUBLE_EQ(readNumber(r.text), r.leading) << r.text << " in " << brazil.name();
  }
}

TEST(RoundHalfEven, TiesGoToEven) {
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(2.6), 3);
  EXPECT_EQ(roundHalfEven(1e300), 9200000000000000000LL);
}

}  // namespace
}  // namespace trp520
