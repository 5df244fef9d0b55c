/*
 * Pins the exact text of the bar, the plain line and the clock, spaces included, since a redraw in
 * place relies on equal lengths. Tables fix single renderings, while loops compare each length
 * with that of a bar at zero bytes. Times are passed in as plain values, so no test waits on a
 * real clock.
 */
#include "commands/progress_text.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

using std::chrono::milliseconds;

TEST(ProgressText, TheBarFromBytesDoneTotalAndTime) {
  struct Case {
    int done;
    long long ms;
    const char* text;
  };
  // The trailing spaces belong to the result: the time is padded to 12 characters, the length of
  // "faltam --:--". At 320 bytes the estimate is 1000 * 960 / 320 = 3000 ms, hence 0:03.
  const Case cases[] = {
      {0, 0, "Lendo [------------------------]    0 de 1280 bytes   0%  faltam --:--"},
      {128, 200, "Lendo [##----------------------]  128 de 1280 bytes  10%  faltam --:--"},  // too soon to tell
      {320, 1000, "Lendo [######------------------]  320 de 1280 bytes  25%  faltam 0:03 "},
      {640, 3500, "Lendo [############------------]  640 de 1280 bytes  50%  faltam 0:04 "},  // 3.5 s rounds up
      {1279, 6000, "Lendo [#######################-] 1279 de 1280 bytes  99%  faltam 0:01 "},
      {1280, 6400, "Lendo [########################] 1280 de 1280 bytes 100%  em 0:07     "},
      {1280, 61000, "Lendo [########################] 1280 de 1280 bytes 100%  em 1:01     "},
      {5000, 1000, "Lendo [########################] 1280 de 1280 bytes 100%  em 0:01     "},  // never past the end
  };
  for (const auto& c : cases) EXPECT_EQ(progressBar("Lendo", c.done, 1280, milliseconds(c.ms)), c.text);
}

TEST(ProgressText, EveryBarOfALabelIsAsLongAsTheFirst) {
  const std::size_t first = progressBar("Programando", 0, 1280, milliseconds(0)).size();
  // At 5 ms a byte, 1 and 8 stay under the 300 ms threshold, 256 to 1272 get an estimate, and 1280
  // shows the time taken, so each form of the time is measured.
  for (int done : {1, 8, 256, 999, 1272, 1280})
    EXPECT_EQ(progressBar("Programando", done, 1280, milliseconds(done * 5)).size(), first) << done;
  EXPECT_LT(first, 80u);  // one row of an 80-column terminal, without wrapping
}

// A narrower terminal gets a shorter bar, then no time, then no counts,
// and the text never reaches its last column, where the terminal would
// wrap it onto a new line at every redraw.
TEST(ProgressText, TheBarFitsTheTerminalsWidth) {
  struct Case {
    int columns;
    const char* text;
  };
  // The label with its brackets takes 15 characters and the full tail 37. At 60 columns that
  // leaves 59 - 52 = 7 for the bar; at 50 it would be negative, so the time goes and 49 - 15 - 23
  // = 11 remain.
  const Case cases[] = {
      {80, "Programando [############------------]  640 de 1280 bytes  50%  faltam 0:04 "},
      {70, "Programando [########---------]  640 de 1280 bytes  50%  faltam 0:04 "},
      {60, "Programando [###----]  640 de 1280 bytes  50%  faltam 0:04 "},
      {50, "Programando [#####------]  640 de 1280 bytes  50%"},
      {30, "Programando [#####-----]  50%"},
      {20, "Programando  50%"},
      {8, "Program"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(progressBar("Programando", 640, 1280, milliseconds(3500), c.columns), c.text) << c.columns;
  }
  // Starts above 0, which would mean an unknown width, and runs through every fallback up to the
  // full 24-character bar, which this label reaches at 76 columns.
  for (int columns = 2; columns <= 120; ++columns) {
    const std::size_t first = progressBar("Conferindo", 0, 1280, milliseconds(0), columns).size();
    EXPECT_LT(first, static_cast<std::size_t>(columns));
    for (int done : {1, 256, 999, 1280})
      EXPECT_EQ(progressBar("Conferindo", done, 1280, milliseconds(done * 5), columns).size(), first) << columns;
  }
}

TEST(ProgressText, PlainLines) {
  EXPECT_EQ(progressLine("Programando", 256, 1280), "Programando: 256 de 1280 bytes (20%)");
  EXPECT_EQ(progressLine("Lendo", 1280, 1280), "Lendo: 1280 de 1280 bytes (100%)");
  EXPECT_EQ(progressLine("Lendo", 0, 1280), "Lendo: 0 de 1280 bytes (0%)");
}

// One millisecond past a whole second already counts as the next, so 59001 carries over into the
// minutes.
TEST(ProgressText, MinutesAndSeconds) {
  EXPECT_EQ(minutesAndSeconds(milliseconds(0)), "0:00");
  EXPECT_EQ(minutesAndSeconds(milliseconds(1)), "0:01");
  EXPECT_EQ(minutesAndSeconds(milliseconds(59000)), "0:59");
  EXPECT_EQ(minutesAndSeconds(milliseconds(59001)), "1:00");
  EXPECT_EQ(minutesAndSeconds(milliseconds(600000)), "10:00");
}

}  // namespace
}  // namespace trp520::commands
