/*
 * Feeds tables to the intake in chosen pieces and checks after each piece whether more is wanted,
 * then the refusal text and how many bytes are held. One list of cases drives the one test, and
 * each case gets a new intake, because a stop lasts. The cases sit on both sides of the two
 * bounds: 10000 and 10001 lines, a mebibyte and one byte more.
 */
#include "dataset/channel_table_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trp520 {
namespace {

const std::string kHeader =
    "Canal;Freq RX;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;"
    "TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo";

std::string lines(std::size_t n, const std::string& end) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += end;
  return text;
}

// The pieces of a text as they come: whether more is wanted after each,
// and why the whole is refused. A line end split between two pieces
// counts once.
TEST(ChannelTableInput, TakenWhileItCanBeATable) {
  const std::string tooLong = "mais de 10000 linhas: nao e uma tabela de canais (o cabecalho e ate 99 canais)";
  const std::string tooLarge = "mais de 1 MiB: nao e uma tabela de canais (uma de 99 canais tem uns 10 kB)";
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<bool> taken;
    std::string refusal;
  };
  // In the split case the header line, 4999, 1 and 4999 make 10000 lines; two of their ends are
  // cut between CR and LF, and counting either twice would refuse the text.
  const Case cases[] = {
      {"a header in two pieces", {"Canal;Freq", " RX;Freq TX\r\n1;150,0000;\r\n"}, {true, true}, ""},
      {"a first line that is no header", {"x;y", ";z\r\n", "more"}, {true, false, false}, ""},
      {"blank lines before the header", {";;;\r\n \r\n", kHeader + "\r\n"}, {true, true}, ""},
      {"the English header", {"\xEF\xBB\xBF" "Canal,Freq RX\n"}, {true}, ""},
      {"10000 lines in CR LF split between pieces",
       {kHeader + "\r", "\n" + lines(4999, "\r\n") + "\r", "\n" + lines(4999, "\r\n")},
       {true, true, true},
       ""},
      {"10001 lines", {kHeader + "\r\n" + lines(9999, "\n"), "\r"}, {true, false}, tooLong},
      {"10001 lines ended by CR alone", {kHeader + "\r" + lines(10000, "\r")}, {false}, tooLong},
      {"a mebibyte", {kHeader + "\r\n", std::string(kMaxTableBytes - kHeader.size() - 2, ';')}, {true, true}, ""},
      {"a byte past a mebibyte",
       {kHeader + "\r\n", std::string(kMaxTableBytes - kHeader.size() - 2, ';'), ";", "more"},
       {true, true, false, false},
       tooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChannelTableInput input;
    std::vector<bool> taken;
    std::size_t size = 0;
    bool wanted = true;
    for (const std::string& p : c.pieces) {
      // A piece that ends the intake as no header still counts: "x;y" and ";z" with its CR LF
      // leave 7 bytes, and "more" adds none.
      if (wanted) size += p.size();  // kept, unless the whole is refused
      taken.push_back(input.take(p));
      wanted = wanted && taken.back();
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(input.refusal(), c.refusal);
    // What is refused is not kept.
    EXPECT_EQ(input.text().size(), c.refusal.empty() ? size : 0);
  }
}

}  // namespace
}  // namespace trp520
