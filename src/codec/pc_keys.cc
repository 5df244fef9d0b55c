/*
 * Turns what a terminal reports for a key into the string the program reads for it. Escape
 * sequences, capability names and function-key numbers are reduced to a PcKey, a modifier mask
 * and, for function keys, an index from 0. These meet in pcKey, which picks one scan code from the
 * table in codesOf and passes it to extended. Enter, plain Tab and the keypad's characters come
 * back as a single character instead. Input that fits no form gives kUnknownKey, and no state is
 * kept between calls.
 */
#include "codec/pc_keys.h"

#include <array>
#include <charconv>
#include <vector>

#include "codec/keys.h"

namespace trp520::keys {
namespace {

// Scan codes plain, with Shift, with Ctrl, with Alt.
using Codes = std::array<int, 4>;

// Only the function keys use function: F5 is 4 and gives 63, 88, 98 and 108. F11 and F12 do not
// continue the runs of F1 to F10, so they have rows of their own.
Codes codesOf(PcKey key, int function) {
  switch (key) {
    case PcKey::Up: return {72, 72, 141, 152};
    case PcKey::Down: return {80, 80, 145, 160};
    case PcKey::Left: return {75, 75, 115, 155};
    case PcKey::Right: return {77, 77, 116, 157};
    case PcKey::Home: return {71, 71, 119, 151};
    case PcKey::End: return {79, 79, 117, 159};
    case PcKey::PgUp: return {73, 73, 132, 153};
    case PcKey::PgDn: return {81, 81, 118, 161};
    case PcKey::Ins: return {82, 82, 146, 162};
    case PcKey::Del: return {83, 83, 147, 163};
    // pcKey answers an unmodified Tab itself, before it looks here.
    case PcKey::Tab: return {0, kShiftTab, 148, 165};
    case PcKey::F1:
      if (function < 10) return {59 + function, 84 + function, 94 + function, 104 + function};
      if (function == 10) return {133, 135, 137, 139};
      if (function == 11) return {134, 136, 138, 140};
      return {kUnknown, kUnknown, kUnknown, kUnknown};
  }
  return {kUnknown, kUnknown, kUnknown, kUnknown};
}

// The numbers of a CSI sequence's parameters ("1;5" -> 1, 5); an empty
// parameter counts as 1.
std::vector<int> parameters(std::string_view s) {
  std::vector<int> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find(';', start);
    const std::string_view p = s.substr(start, end == std::string_view::npos ? s.npos : end - start);
    int v = 1;
    if (!p.empty()) {
      auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
      // A parameter that is not a number to its last character, or that overflows an int, voids
      // the whole list. An empty string still yields one parameter, so an empty result means
      // malformed input.
      if (ec != std::errc() || ptr != p.data() + p.size()) return {};
    }
    out.push_back(v);
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// The modifiers of an xterm parameter (2 = Shift, 5 = Ctrl, ...).
int modifiersOf(int parameter) { return parameter >= 2 && parameter <= 16 ? (parameter - 1) & 7 : 0; }

// The key of a "[n~" sequence: VT220 editing keys and function keys.
std::string tildeKey(int n, int mods) {
  switch (n) {
    case 1: case 7: return pcKey(PcKey::Home, mods);
    case 2: return pcKey(PcKey::Ins, mods);
    case 3: return pcKey(PcKey::Del, mods);
    case 4: case 8: return pcKey(PcKey::End, mods);
    case 5: return pcKey(PcKey::PgUp, mods);
    case 6: return pcKey(PcKey::PgDn, mods);
    case 23: case 24: return pcKey(PcKey::F1, mods, n - 13);
    default:
      // The numbering skips 16 and 22, hence the different offsets: 15 - 11 is 4 for F5, 17 - 12
      // is 5 for F6.
      if (n >= 11 && n <= 15) return pcKey(PcKey::F1, mods, n - 11);
      if (n >= 17 && n <= 21) return pcKey(PcKey::F1, mods, n - 12);
      return kUnknownKey;
  }
}

// The key of a sequence ending in a letter: cursor keys, Home, End, F1 to
// F4 and back tab.
std::string letterKey(char final, int mods) {
  switch (final) {
    case 'A': return pcKey(PcKey::Up, mods);
    case 'B': return pcKey(PcKey::Down, mods);
    case 'C': return pcKey(PcKey::Right, mods);
    case 'D': return pcKey(PcKey::Left, mods);
    case 'H': return pcKey(PcKey::Home, mods);
    case 'F': return pcKey(PcKey::End, mods);
    case 'P': case 'Q': case 'R': case 'S': return pcKey(PcKey::F1, mods, final - 'P');
    // The sequence itself means Shift+Tab, so Shift is added even when no modifier was sent;
    // without it pcKey would return a plain tab.
    case 'Z': return pcKey(PcKey::Tab, mods | kShift);
    default: return kUnknownKey;
  }
}

}  // namespace

std::string pcKey(PcKey key, int modifiers, int function) {
  if (key == PcKey::Tab && modifiers == 0) return std::string(1, '\t');
  const Codes c = codesOf(key, function);
  // The order of these tests decides combinations: Ctrl+Alt+Down (mask 6) gives Alt's 160, not
  // Ctrl's 145.
  if (modifiers & kAlt) return extended(c[3]);
  if (modifiers & kCtrl) return extended(c[2]);
  if (modifiers & kShift) return extended(c[1]);
  return extended(c[0]);
}

std::string fromEscapeSequence(std::string_view s) {
  // Both an introducer and a final byte are needed; this also keeps s.size() - 2 from wrapping
  // below.
  if (s.size() < 2) return kUnknownKey;
  const char intro = s[0];
  const char final = s.back();
  const std::string_view params = s.substr(1, s.size() - 2);
  if (intro == 'O') {
    // SS3: cursor and function keys in application mode, the keypad.
    const std::vector<int> p = parameters(params);
    // The last parameter holds the modifiers, so "O5Q" and "O1;5Q" both mean Ctrl+F2.
    const int mods = p.empty() ? 0 : modifiersOf(p.back());
    if (final == 'M') return std::string(1, kEnter);
    // The string lists the characters in the order of the final bytes: 'q' - 'j' is 7, which is
    // '1'.
    if (final >= 'j' && final <= 'y' && params.empty()) return std::string(1, "*+,-./0123456789"[final - 'j']);
    if (final >= 'a' && final <= 'd' && params.empty()) return letterKey(static_cast<char>(final - 32), kCtrl);
    return letterKey(final, mods);
  }
  if (intro != '[') return kUnknownKey;
  // This has to come before the parameters are read: the second "[" is not a number and would make
  // the key unknown.
  if (s.size() == 3 && s[1] == '[' && final >= 'A' && final <= 'E')  // the Linux console's F1 to F5
    return pcKey(PcKey::F1, 0, final - 'A');
  if (final >= 'a' && final <= 'd' && params.empty())  // rxvt: Shift with a cursor key
    return letterKey(static_cast<char>(final - 32), kShift);
  const std::vector<int> p = parameters(params);
  if (p.empty() && !params.empty()) return kUnknownKey;
  const int first = p.empty() ? 1 : p[0];
  // In "[1;5A" the second parameter is 5, and (5 - 1) & 7 is 4, kCtrl.
  const int mods = p.size() >= 2 ? modifiersOf(p[1]) : 0;
  switch (final) {
    case '~': return tildeKey(first, mods);
    case '$': return tildeKey(first, kShift);          // rxvt
    case '^': return tildeKey(first, kCtrl);           // rxvt
    case '@': return tildeKey(first, kCtrl | kShift);  // rxvt
    default: return letterKey(final, mods);
  }
}

std::string fromCapabilityName(std::string_view name) {
  struct Base {
    std::string_view cap;
    PcKey key;
  };
  static constexpr Base kBases[] = {
      {"kUP", PcKey::Up},   {"kDN", PcKey::Down}, {"kLFT", PcKey::Left}, {"kRIT", PcKey::Right},
      {"kHOM", PcKey::Home}, {"kEND", PcKey::End}, {"kPRV", PcKey::PgUp}, {"kNXT", PcKey::PgDn},
      {"kIC", PcKey::Ins},  {"kDC", PcKey::Del},
  };
  for (const Base& b : kBases) {
    if (name.substr(0, b.cap.size()) != b.cap) continue;
    const std::string_view rest = name.substr(b.cap.size());
    if (rest.empty()) return pcKey(b.key, kShift);  // the capital names are Shift
    // The digit is an xterm parameter, so "kUP5" is Ctrl+Up.
    if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') return pcKey(b.key, modifiersOf(rest[0] - '0'));
  }
  return kUnknownKey;
}

std::string fromFunctionKeyNumber(int n) {
  // The upper bound keeps the index below within the table: (63 - 1) / 12 is 5, its last entry.
  if (n < 1 || n > 63) return kUnknownKey;
  static constexpr int kModifiersPerDozen[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};
  return pcKey(PcKey::F1, kModifiersPerDozen[(n - 1) / 12], (n - 1) % 12);
}

}  // namespace trp520::keys
