/*
 * Checks the three ways into the key table, and pcKey directly for Tab. Each table test pairs an
 * input with the string the program should get, mostly as a literal scan code, so a slip in the
 * table or in the modifier arithmetic shows up as a wrong number. Inputs that must be refused
 * stand in the same tables as those that must be known.
 */
#include "codec/pc_keys.h"

#include <gtest/gtest.h>

#include "codec/keys.h"

namespace trp520::keys {
namespace {

// Sequences that terminals send for keys a terminal description may not
// know, and the PC key each one is.
TEST(PcKeys, EscapeSequences) {
  struct Case { const char* seq; std::string key; };
  // The refused sequences fail at different steps: "O" is too short, "[?1;2c" has a parameter that
  // is not a number, "[25~" and "[200~" have numbers without a key, and "[1;5X" has an unknown
  // final letter.
  const Case cases[] = {
      {"[A", extended(kUp)},           {"OB", extended(kDown)},
      {"[1;2A", extended(kUp)},        // Shift+Up: the PC gives the plain key
      {"[1;5A", extended(141)},        // Ctrl+Up
      {"[1;5D", extended(115)},        {"[1;5C", extended(116)},
      {"[1;3B", extended(160)},        // Alt+Down
      {"[1;7B", extended(160)},        // Alt before Ctrl
      {"[1;6A", extended(141)},        // Ctrl before Shift
      {"[1;5H", extended(119)},        {"[1;5F", extended(117)},
      {"[3;5~", extended(147)},        {"[2;5~", extended(146)},
      {"[5;5~", extended(132)},        {"[6;5~", extended(118)},
      {"[3;2~", extended(kDel)},       {"[1~", extended(kHome)}, {"[4~", extended(kEnd)},
      {"[23~", extended(kF11)},        {"[24~", extended(134)},  // F11, F12
      {"[23;2~", extended(135)},       {"[24;5~", extended(138)},
      {"[15~", extended(63)},          {"[15;2~", extended(88)},  // F5, Shift+F5
      {"[21;5~", extended(103)},       {"[17;3~", extended(109)}, // Ctrl+F10, Alt+F6
      {"OP", extended(kF1)},           {"[1;2P", extended(84)},   // F1, Shift+F1
      {"[1;5S", extended(97)},         {"O5Q", extended(95)},     // Ctrl+F4, Ctrl+F2
      {"[[A", extended(kF1)},          {"[[E", extended(63)},     // the Linux console
      {"[Z", extended(kShiftTab)},
      {"[a", extended(kUp)},           {"Od", extended(115)},     // rxvt Shift+Up, Ctrl+Left
      {"[3^", extended(147)},          {"[23$", extended(135)},   // rxvt Ctrl+Del, Shift+F11
      {"OM", std::string(1, kEnter)},  {"Oq", "1"},   {"Ok", "+"}, // the keypad
      {"[25~", kUnknownKey},           {"[?1;2c", kUnknownKey},
      {"[200~", kUnknownKey},          {"[1;5X", kUnknownKey},    {"O", kUnknownKey},
  };
  // The sequence is printed on failure, since all cases share this one line.
  for (const Case& c : cases) EXPECT_EQ(fromEscapeSequence(c.seq), c.key) << c.seq;
}

TEST(PcKeys, CapabilityNamesOfModifiedKeys) {
  struct Case { const char* name; std::string key; };
  // "kEND6" is Ctrl+Shift and gives Ctrl's 117; "kDC7" is Ctrl+Alt and gives Alt's 163. "kDN9" has
  // a known base, but its digit lies outside 2 to 8.
  const Case cases[] = {
      {"kUP5", extended(141)},   {"kDN5", extended(145)}, {"kLFT3", extended(155)},
      {"kRIT", extended(kRight)}, {"kHOM5", extended(119)}, {"kEND6", extended(117)},
      {"kPRV5", extended(132)},  {"kNXT3", extended(161)}, {"kIC5", extended(146)},
      {"kDC7", extended(163)},   {"kUP", extended(kUp)},   {"kDN9", kUnknownKey},
      {"kmous", kUnknownKey},    {"kxOUT", kUnknownKey},
  };
  for (const Case& c : cases) EXPECT_EQ(fromCapabilityName(c.name), c.key) << c.name;
}

TEST(PcKeys, FunctionKeyNumbers) {
  struct Case { int n; std::string key; };
  // The numbers sit on both sides of most changes of modifier: 12 is plain F12, 13 is Shift+F1. 37
  // and 25 share code 94 because Ctrl wins over Shift, as 61 and 49 share 104 because Alt does.
  const Case cases[] = {
      {1, extended(59)},   {10, extended(68)},  {11, extended(133)}, {12, extended(134)},
      {13, extended(84)},  {24, extended(136)}, {25, extended(94)},  {36, extended(138)},
      {37, extended(94)},  {49, extended(104)}, {60, extended(140)}, {61, extended(104)},
      {0, kUnknownKey},    {64, kUnknownKey},
  };
  for (const Case& c : cases) EXPECT_EQ(fromFunctionKeyNumber(c.n), c.key) << c.n;
}

TEST(PcKeys, Tab) {
  // The plain key is the tab character itself, not a scan code.
  EXPECT_EQ(pcKey(PcKey::Tab), "\t");
  EXPECT_EQ(pcKey(PcKey::Tab, kShift), extended(kShiftTab));
}

}  // namespace
}  // namespace trp520::keys
