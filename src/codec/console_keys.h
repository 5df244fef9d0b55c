// The keys of a cell console's key events (platform/cell_console.h), in the
// program's key forms (keys.h): a character as itself (a CP437 byte, or
// UTF-8 for one the code page lacks), Enter 13, Backspace 8, Esc 27,
// Ctrl+letter its control character, and a key without a character as a
// zero and its PC scan code with the modifiers held (pc_keys.h: Ctrl+Up
// 141, Shift+F1 84, Shift+Tab 15); Alt with a letter or digit gives the
// PC's code for it (a zero and the key's scan code), as DOS programs saw
// it. A key the PC has no code for is the unknown key. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trp520 {

// A key going down or up, as the console reports it.
struct ConsoleKeyEvent {
  bool down = true;
  std::uint16_t virtualKey = 0;   // the system's key code (VK_UP, 'A', ...)
  std::uint16_t scanCode = 0;     // the PC keyboard's scan code of the key
  char16_t character = 0;         // what it types (one UTF-16 unit), or 0
  std::uint32_t controlKeys = 0;  // modifiers held (keys::kShiftHeld, ...)
  std::uint16_t repeat = 1;       // typed this many times (auto-repeat)
};

}  // namespace trp520

namespace trp520::keys {

// Modifier bits of ConsoleKeyEvent::controlKeys (the console's own values).
constexpr std::uint32_t kRightAltHeld = 0x01, kLeftAltHeld = 0x02, kRightCtrlHeld = 0x04, kLeftCtrlHeld = 0x08,
                        kShiftHeld = 0x10;

// The console's key codes the decoder knows.
namespace vk {
constexpr std::uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12,
                        kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22,
                        kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28,
                        kInsert = 0x2D, kDelete = 0x2E, kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D, kF1 = 0x70,
                        kF12 = 0x7B, kNumLock = 0x90, kScroll = 0x91, kLShift = 0xA0, kRMenu = 0xA5;
}  // namespace vk

// Turns key events into keys, one event at a time: a character beyond
// the 16-bit range comes as two events (a surrogate pair), which give one
// key. Key-up events give nothing, except the release of Alt that
// delivers a character typed as Alt and digits on the numeric keypad.
class ConsoleKeyDecoder {
 public:
  std::optional<std::string> decode(const ConsoleKeyEvent& e);

 private:
  char16_t highSurrogate_ = 0;
};

}  // namespace trp520::keys
