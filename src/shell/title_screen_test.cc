#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

TEST(TitleScreen, BoxAndTextsAtTheirPlaces) {
  Headless h;
  drawTitleScreen(h.con);
  EXPECT_EQ(h.screen.cell(1, 1).ch, 201);
  EXPECT_EQ(h.screen.cell(1, 2).ch, 205);
  EXPECT_EQ(h.screen.cell(1, 79).ch, 205);
  EXPECT_EQ(h.screen.cell(1, 80).ch, 187);
  EXPECT_EQ(h.screen.cell(2, 1).ch, 186);
  EXPECT_EQ(h.screen.cell(22, 80).ch, 186);
  EXPECT_EQ(h.screen.cell(6, 1).ch, 204);
  EXPECT_EQ(h.screen.cell(6, 80).ch, 185);
  EXPECT_EQ(h.screen.cell(23, 1).ch, 200);
  EXPECT_EQ(h.screen.cell(23, 80).ch, 188);
  EXPECT_EQ(h.at(2, 32, 17), "VELTRON DO BRASIL");
  EXPECT_EQ(h.at(4, 26, 28), "SISTEMAS DE RADIOCOMUNICACAO");
  EXPECT_EQ(h.at(8, 30, 21), "TRANSCEPTORES  MOVEIS");
  EXPECT_EQ(h.at(10, 33, 15), " TR 520/TR 510 ");
  EXPECT_EQ(h.colourAt(10, 33), Colour::Reverse);
  EXPECT_EQ(h.colourAt(10, 47), Colour::Reverse);
  EXPECT_EQ(h.colourAt(10, 48), Colour::Normal);
  EXPECT_EQ(h.at(13, 28, 26), "PROGRAMACAO E CONFIGURACAO");
}

TEST(TitleScreen, WaitEndsAfterThirtyThousandPolls) {
  Headless h;
  titleWait(h.con);
  EXPECT_EQ(h.keys.polls(), 30000);
}

// Keys typed at the title and the polls the wait takes: every "V" shows
// the version and adds a wait; the next key (or a wait that runs out)
// erases it and adds one more wait.
TEST(TitleScreen, VersionWaitsCountTheirKeys) {
  struct Case {
    const char* keys;
    int polls;
    bool versionShown;  // at the end
  };
  const Case cases[] = {
      {"a", 1, false},
      {"v", 1 + 2 * 30000, false},
      {"va", 2 + 30000, false},
      {"vaa", 3, false},
      {"vv", 2 + 3 * 30000, false},
      {"vvaaa", 5, false},
      {"vavaa", 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Headless h;
    h.keys.type(c.keys);
    titleWait(h.con);
    EXPECT_EQ(h.keys.polls(), c.polls);
    EXPECT_TRUE(h.keys.empty());
    EXPECT_EQ(h.at(24, 33, 14) == "Versao  2.3/BR", c.versionShown);
  }
}

// A "V" shows the version at (24, 33) until the next key.
TEST(TitleScreen, VersionShownUntilTheNextKey) {
  Headless h;
  h.keys.type("vab");
  std::vector<std::string> row24;  // at each poll
  h.keys.onPoll = [&](const TextScreen& s) { row24.push_back(s.text(24, 33, 46)); };
  titleWait(h.con);
  EXPECT_EQ(row24, (std::vector<std::string>{std::string(14, ' '), "Versao  2.3/BR", std::string(14, ' ')}));
  EXPECT_EQ(h.at(24, 33, 14), std::string(14, ' '));
}

// However many "V"s are typed, the wait ends once each has had its keys.
TEST(TitleScreen, ManyVersionKeysDoNotNest) {
  Headless h;
  const int n = 200000;
  h.keys.type(std::string(n, 'v') + std::string(n + 1, 'a'));
  titleWait(h.con);
  EXPECT_EQ(h.keys.polls(), 2 * n + 1);
  EXPECT_TRUE(h.keys.empty());
}

}  // namespace
}  // namespace trp520
