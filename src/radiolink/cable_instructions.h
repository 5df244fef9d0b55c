// The cable instructions of an exchange as data: each line with its place
// on the instruction screen, in the order they are written, and the line
// after which one key is awaited. The screens draw them at their places;
// the commands print them as plain lines.
#pragma once

#include <string_view>
#include <vector>

namespace trp520 {

// Which way the data memory travels: into the radio ("T") or out of it ("R").
enum class Transfer { Programming, Reading };

struct CableLine {
  int row;
  int col;
  std::string_view text;
  bool waitsForKey;  // the key prompt: one key is read after it
};

// `variant` (word 3 mod 16 of the data memory the exchange starts from)
// chooses the order: with 6 (the standard radio) the key comes before
// "3.) Ligar o radio", so the radio is switched on while the call already
// runs; with any other code the radio is on before the key.
std::vector<CableLine> cableInstructionLines(Transfer t, int variant);

}  // namespace trp520
