#include "shell/title_screen.h"

#include <string>

namespace trp520 {
namespace {

constexpr int kTitlePolls = 30000;

std::optional<std::string> pollTitle(Console& con) {
  for (int i = 0; i < kTitlePolls; ++i)
    if (auto k = con.pollKey(true)) return k;
  return std::nullopt;
}

}  // namespace

void drawTitleScreen(Console& con) {
  const std::string rule(78, static_cast<char>(205));
  con.writeAt(1, 1, std::string(1, static_cast<char>(201)) + rule + static_cast<char>(187));
  for (int r = 2; r <= 22; ++r) {
    con.writeAt(r, 1, std::string(1, static_cast<char>(186)));
    con.writeAt(r, 80, std::string(1, static_cast<char>(186)));
  }
  con.writeAt(23, 1, std::string(1, static_cast<char>(200)) + rule + static_cast<char>(188));
  con.writeAt(6, 1, std::string(1, static_cast<char>(204)) + rule + static_cast<char>(185));
  con.writeAt(2, 32, "VELTRON DO BRASIL");
  con.writeAt(4, 26, "SISTEMAS DE RADIOCOMUNICACAO");
  con.writeAt(8, 30, "TRANSCEPTORES  MOVEIS");
  con.at(10, 33);
  con.writeIn(Colour::Reverse, " TR 520/TR 510 ");
  con.writeAt(13, 28, "PROGRAMACAO E CONFIGURACAO");
}

void titleWait(Console& con) {
  auto k = pollTitle(con);
  if (k && (*k == "V" || *k == "v")) {
    con.writeAt(24, 33, std::string("Versao  ") + kVersion);
    titleWait(con);
    con.writeAt(24, 33, std::string(14, ' '));
    titleWait(con);
  }
}

}  // namespace trp520
