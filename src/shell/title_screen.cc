#include "shell/title_screen.h"

#include <string>

#include "codec/cp437.h"

namespace trp520 {
namespace {

constexpr int kTitlePolls = 30000;

std::optional<std::string> pollTitle(Console& con) { return con.pollKeys(kTitlePolls); }

}  // namespace

void drawTitleScreen(Console& con) {
  using namespace cp437;
  const std::string rule = cells(kBoxHorizontal, 78);
  con.writeAt(1, 1, cells(kBoxTopLeft) + rule + cells(kBoxTopRight));
  for (int r = 2; r <= 22; ++r) {
    con.writeAt(r, 1, cells(kBoxVertical));
    con.writeAt(r, 80, cells(kBoxVertical));
  }
  con.writeAt(23, 1, cells(kBoxBottomLeft) + rule + cells(kBoxBottomRight));
  con.writeAt(6, 1, cells(kBoxLeftTee) + rule + cells(kBoxRightTee));
  con.writeAt(2, 32, "VELTRON DO BRASIL");
  con.writeAt(4, 26, "SISTEMAS DE RADIOCOMUNICACAO");
  con.writeAt(8, 30, "TRANSCEPTORES  MOVEIS");
  con.at(10, 33);
  con.writeIn(Colour::Reverse, " TR 520/TR 510 ");
  con.writeAt(13, 28, "PROGRAMACAO E CONFIGURACAO");
}

void titleWait(Console& con) {
  // Each "V" shows the version and opens a wait of its own; when that wait
  // ends, the version is erased and one more wait follows before the wait
  // that saw the "V" ends too. Counted, not nested, so no number of "V"s
  // can grow the stack.
  int open = 0;
  for (;;) {
    auto k = pollTitle(con);
    if (k && (*k == "V" || *k == "v")) {
      con.writeAt(24, 33, std::string("Versao  ") + kVersion);
      ++open;
      continue;
    }
    if (open == 0) return;
    --open;
    con.writeAt(24, 33, std::string(14, ' '));
  }
}

}  // namespace trp520
