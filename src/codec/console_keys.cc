#include "codec/console_keys.h"

#include "codec/keys.h"
#include "codec/pc_keys.h"

namespace trp520::keys {
namespace {

int modifiersOf(std::uint32_t held) {
  int m = 0;
  if (held & kShiftHeld) m |= kShift;
  if (held & (kLeftCtrlHeld | kRightCtrlHeld)) m |= kCtrl;
  if (held & (kLeftAltHeld | kRightAltHeld)) m |= kAlt;
  return m;
}

bool isModifierKey(std::uint16_t v) {
  return v == vk::kShift || v == vk::kControl || v == vk::kMenu || v == vk::kCapital || v == vk::kNumLock ||
         v == vk::kScroll || v == vk::kLWin || v == vk::kRWin || (v >= vk::kLShift && v <= vk::kRMenu);
}

// A cursor, editing or function key: its PC key and function number.
std::optional<std::pair<PcKey, int>> pcKeyOf(std::uint16_t v) {
  switch (v) {
    case vk::kUp: return std::pair{PcKey::Up, 0};
    case vk::kDown: return std::pair{PcKey::Down, 0};
    case vk::kLeft: return std::pair{PcKey::Left, 0};
    case vk::kRight: return std::pair{PcKey::Right, 0};
    case vk::kHome: return std::pair{PcKey::Home, 0};
    case vk::kEnd: return std::pair{PcKey::End, 0};
    case vk::kPrior: return std::pair{PcKey::PgUp, 0};
    case vk::kNext: return std::pair{PcKey::PgDn, 0};
    case vk::kInsert: return std::pair{PcKey::Ins, 0};
    case vk::kDelete: return std::pair{PcKey::Del, 0};
    default:
      if (v >= vk::kF1 && v <= vk::kF12) return std::pair{PcKey::F1, v - vk::kF1};
      return std::nullopt;
  }
}

// Alt with a letter or a digit on the PC: a zero and the key's scan code
// (Alt+A 30; the digits 1 to 0 of the top row 120 to 129).
std::optional<std::string> altKey(const ConsoleKeyEvent& e) {
  const std::uint16_t v = e.virtualKey;
  if (v >= 'A' && v <= 'Z' && e.scanCode != 0) return extended(e.scanCode);
  if (v >= '1' && v <= '9') return extended(120 + (v - '1'));
  if (v == '0') return extended(129);
  return std::nullopt;
}

std::string characterKey(char32_t c) {
  switch (c) {
    case '\r':
    case '\n': return std::string(1, kEnter);
    case 127: return std::string(1, kBackspace);  // Ctrl+Backspace
    default: break;
  }
  if (c < 32) return std::string(1, static_cast<char>(c));  // Ctrl+letter, Tab, Esc, Backspace
  std::string k = typedKey(c);
  return k.empty() ? kUnknownKey : k;
}

}  // namespace

std::optional<std::string> ConsoleKeyDecoder::decode(const ConsoleKeyEvent& e) {
  const char16_t ch = e.character;
  // Alt and keypad digits: the character comes with the release of Alt.
  const bool altRelease = !e.down && e.virtualKey == vk::kMenu && ch != 0;
  if (!e.down && !altRelease) return std::nullopt;
  if (ch >= 0xD800 && ch <= 0xDBFF) {
    highSurrogate_ = ch;
    return std::nullopt;
  }
  if (ch >= 0xDC00 && ch <= 0xDFFF) {
    const char16_t high = highSurrogate_;
    highSurrogate_ = 0;
    if (high == 0) return kUnknownKey;
    return characterKey(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (ch - 0xDC00));
  }
  highSurrogate_ = 0;
  if (altRelease) return characterKey(ch);
  if (isModifierKey(e.virtualKey)) return std::nullopt;
  // Esc is Esc whatever character comes with it: some consoles give it
  // none at all.
  if (e.virtualKey == vk::kEscape) return std::string(1, kEsc);
  const int mods = modifiersOf(e.controlKeys);
  // AltGr (right Alt, which the console also reports as left Ctrl) types
  // characters such as "@" on many layouts: those are characters.
  const bool altGr = (e.controlKeys & kRightAltHeld) && (e.controlKeys & kLeftCtrlHeld);
  if ((mods & kAlt) && !(mods & kCtrl) && !altGr) {
    if (auto k = altKey(e)) return k;
  }
  if (const auto pc = pcKeyOf(e.virtualKey)) return pcKey(pc->first, altGr ? 0 : mods, pc->second);
  if (e.virtualKey == vk::kTab && (mods & (kShift | kCtrl | kAlt))) return pcKey(PcKey::Tab, mods);
  // Ctrl+Space and Ctrl+@ type NUL on the PC: a zero and 3.
  if ((mods & kCtrl) && !altGr && (e.virtualKey == vk::kSpace || (e.virtualKey == '2' && ch == 0)))
    return extended(3);
  if (ch == 0) return kUnknownKey;
  return characterKey(ch);
}

}  // namespace trp520::keys
