/*
 * Feeds hand-made key events to ConsoleKeyDecoder and compares the keys it gives. The helper
 * builds key presses, and a test that needs a release clears the down flag afterwards. The decoder
 * remembers a high surrogate from one event to the next, so the table of single keys takes a new
 * decoder for each case, while the surrogate test keeps one throughout.
 */
#include "codec/console_keys.h"

#include <gtest/gtest.h>

#include "codec/keys.h"

namespace trp520::keys {
namespace {

ConsoleKeyEvent key(std::uint16_t vkCode, std::uint16_t scan, char16_t ch, std::uint32_t held = 0) {
  ConsoleKeyEvent e;
  e.virtualKey = vkCode;
  e.scanCode = scan;
  e.character = ch;
  e.controlKeys = held;
  return e;
}

// Ctrl and Alt are the left-hand bits; right Alt together with left Ctrl would be read as AltGr.
constexpr std::uint32_t kCtrl = kLeftCtrlHeld, kAltL = kLeftAltHeld, kShiftK = kShiftHeld;

TEST(ConsoleKeys, KeyEventsGiveTheProgramsKeys) {
  struct Case {
    const char* what;
    ConsoleKeyEvent event;
    std::string want;
  };
  // The wanted code often differs from the event's scan code: F11 carries 87 and gives 133,
  // Ctrl+Up carries 72 and gives 141. The decoder reads the scan code only for Alt with a letter;
  // Alt+1 is worked out from the digit, 120 + 0. AltGr+Q has an Alt bit too, but must come out as
  // the character it types.
  const Case cases[] = {
      {"a letter", key('A', 30, u'a'), "a"},
      {"a capital", key('A', 30, u'A', kShiftK), "A"},
      {"e acute: its code page byte", key(0xBA, 0x1A, u'\u00e9'), std::string(1, '\x82')},
      {"a-tilde: UTF-8, the code page lacks it", key('A', 30, u'\u00e3'), "\xc3\xa3"},
      {"Enter", key(vk::kReturn, 28, u'\r'), "\r"},
      {"Backspace", key(vk::kBack, 14, u'\b'), "\b"},
      {"Esc", key(vk::kEscape, 1, u'\x1b'), "\x1b"},
      {"Esc from a console that gives it no character", key(vk::kEscape, 1, 0), "\x1b"},
      {"Shift+Esc without a character", key(vk::kEscape, 1, 0, kShiftK), "\x1b"},
      {"Tab", key(vk::kTab, 15, u'\t'), "\t"},
      {"Shift+Tab: back tab", key(vk::kTab, 15, u'\t', kShiftK), extended(kShiftTab)},
      {"Ctrl+A: its control character", key('A', 30, u'\x01', kCtrl), "\x01"},
      {"Up", key(vk::kUp, 72, 0), extended(kUp)},
      {"Down", key(vk::kDown, 80, 0), extended(kDown)},
      {"Left", key(vk::kLeft, 75, 0), extended(kLeft)},
      {"Right", key(vk::kRight, 77, 0), extended(kRight)},
      {"Home", key(vk::kHome, 71, 0), extended(kHome)},
      {"End", key(vk::kEnd, 79, 0), extended(kEnd)},
      {"PgUp", key(vk::kPrior, 73, 0), extended(kPgUp)},
      {"PgDn", key(vk::kNext, 81, 0), extended(kPgDn)},
      {"Ins", key(vk::kInsert, 82, 0), extended(kIns)},
      {"Del", key(vk::kDelete, 83, 0), extended(kDel)},
      {"F1", key(vk::kF1, 59, 0), extended(59)},
      {"F10", key(vk::kF1 + 9, 68, 0), extended(68)},
      {"F11", key(vk::kF1 + 10, 87, 0), extended(133)},
      {"Shift+Up is Up, as on the PC", key(vk::kUp, 72, 0, kShiftK), extended(kUp)},
      {"Ctrl+Up", key(vk::kUp, 72, 0, kCtrl), extended(141)},
      {"Alt+Up", key(vk::kUp, 72, 0, kAltL), extended(152)},
      {"Shift+F1", key(vk::kF1, 59, 0, kShiftK), extended(84)},
      {"Ctrl+F5", key(vk::kF1 + 4, 63, 0, kCtrl), extended(98)},
      {"Alt+A: a zero and its scan code", key('A', 30, u'a', kAltL), extended(30)},
      {"Alt+1", key('1', 2, u'1', kAltL), extended(120)},
      {"AltGr+Q types @", key('Q', 16, u'@', kRightAltHeld | kLeftCtrlHeld), "@"},
      {"Ctrl+Space: a zero and 3", key(vk::kSpace, 57, u' ', kCtrl), extended(3)},
      {"Ctrl+@: a zero and 3", key('2', 3, 0, kCtrl | kShiftK), extended(3)},
      {"a key the PC has no code for", key(vk::kApps, 0x5D, 0), kUnknownKey},
      {"Pause", key(vk::kPause, 0x45, 0), kUnknownKey},
  };
  for (const Case& c : cases) {
    ConsoleKeyDecoder d;
    EXPECT_EQ(d.decode(c.event), std::optional<std::string>(c.want)) << c.what;
  }
}

TEST(ConsoleKeys, ReleasesAndModifiersAloneAreNoKeys) {
  ConsoleKeyDecoder d;
  ConsoleKeyEvent up = key('A', 30, u'a');
  // The event still carries its character, yet only a release of Alt may deliver one.
  up.down = false;
  EXPECT_EQ(d.decode(up), std::nullopt);
  // These events have no character, so without the decoder's test for modifier keys they would
  // come out as the unknown key.
  for (std::uint16_t modifier : {vk::kShift, vk::kControl, vk::kMenu, vk::kCapital, vk::kNumLock, vk::kLWin})
    EXPECT_EQ(d.decode(key(modifier, 0, 0, kShiftK)), std::nullopt) << modifier;
}

TEST(ConsoleKeys, AltAndKeypadDigitsTypeTheirCharacterWhenAltIsReleased) {
  ConsoleKeyDecoder d;
  ConsoleKeyEvent release = key(vk::kMenu, 56, u'\u00e7');  // Alt+0231
  // As a press the same event would give nothing, since Alt alone is a modifier; it is the release
  // that brings the character. U+00E7 is 231, and byte 0x87 in the code page.
  release.down = false;
  EXPECT_EQ(d.decode(release), std::optional<std::string>(std::string(1, '\x87')));
}

TEST(ConsoleKeys, ASurrogatePairIsOneCharacter) {
  // One decoder for all three events: the first unit is held until the second completes it, and
  // completing the pair clears it, so the same low unit sent again finds nothing to join.
  ConsoleKeyDecoder d;
  EXPECT_EQ(d.decode(key(0xE7, 0, u'\xD83D')), std::nullopt);
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is these four bytes in UTF-8.
  EXPECT_EQ(d.decode(key(0xE7, 0, u'\xDE00')), std::optional<std::string>("\xF0\x9F\x98\x80"));
  // A low surrogate with no high one before it is no character.
  EXPECT_EQ(d.decode(key(0xE7, 0, u'\xDE00')), std::optional<std::string>(kUnknownKey));
}

}  // namespace
}  // namespace trp520::keys
