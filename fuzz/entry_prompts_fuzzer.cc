// Typed items and numbers: item parsing, number reading and rounding, line
// and item input on a console, and the entries of the editor screens that
// read a number (priority channel, channel number, frequency, CP code)
// with the fuzz bytes as the keys typed at the prompt.
//
// Input: the first byte chooses the target (its value mod 9), the rest is
// its input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "codec/text_screen.h"
#include "codec/utf8.h"
#include "console/console.h"
#include "datamemory/control_tables.h"
#include "datamemory/data_memory.h"
#include "datamemory/layout.h"
#include "dataset/number_reading.h"
#include "doubles/fixed_clock.h"
#include "doubles/scripted_terminal.h"
#include "editor/cp_entries.h"
#include "fuzz/fuzz_support.h"
#include "platform/file_store.h"
#include "program/program.h"
#include "program/run_error.h"
#include "shell/program_loop.h"
#include "synth/synthesizer.h"

namespace {

using namespace trp520;
using fuzz::check;

bool isBlank(char c) { return c == ' '; }

// parseItem, readNumber and roundHalfEven on the bytes as text.
void pureReading(std::string_view text) {
  // Item: a comma outside quotes refuses the line; otherwise the item is
  // a piece of the line, and an unquoted item has no blanks around it.
  const std::optional<std::string> item = parseItem(text);
  std::size_t lead = 0;
  while (lead < text.size() && isBlank(text[lead])) ++lead;
  const bool quoted = lead < text.size() && text[lead] == '"';
  if (!item) {
    check(text.find(',') != std::string_view::npos);
  } else {
    check(text.find(*item) != std::string_view::npos);
    if (!quoted) {
      check(item->find(',') == std::string::npos);
      check(item->empty() || (!isBlank(item->front()) && !isBlank(item->back())));
      check(item->size() + lead <= text.size());
    }
  }

  // Numbers: always finite; leading blanks and anything after the number
  // change nothing.
  const double v = readNumber(text);
  check(std::isfinite(v));
  check(readNumber(" " + std::string(text)) == v);
  check(readNumber(std::string(text) + "x") == v);
  // A whole number is the number read from the text; anything after it
  // makes it no number, blanks around it change nothing.
  const std::optional<double> whole = parseNumber(text);
  if (whole) check(*whole == v);
  check(!parseNumber(std::string(text) + "x"));
  check(parseNumber(" " + std::string(text) + " ") == whole);
  // A plain run of up to 15 digits reads as that integer.
  if (!text.empty() && text.size() <= 15 &&
      text.find_first_not_of("0123456789") == std::string_view::npos)
    check(v == static_cast<double>(std::stoll(std::string(text))));

  const long long r = roundHalfEven(v);
  if (std::fabs(v) < 1e15) {
    const double d = std::fabs(static_cast<double>(r) - v);
    check(d <= 0.5);
    if (d == 0.5) check(r % 2 == 0);
  }
  // Any bit pattern as a real: rounding never misbehaves, and stays on
  // the side of its value.
  if (text.size() >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, text.data(), sizeof raw);
    const long long rr = roundHalfEven(raw);
    if (std::isnan(raw)) check(rr == 0);
    else if (raw >= 1) check(rr >= 1);
    else if (raw <= -1) check(rr <= -1);
  }
}

struct Screen {
  ScriptedTerminal keys;
  TextScreen screen;
  Console con{screen, keys};
};

// Line input (for each kind of answer) and item input anywhere on the
// screen: the line stays within its limits and, while it is typed, moves
// what is above it only as far up as the line has grown past row 24.
void consoleInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  Screen s;
  const int row = 1 + data[0] % 25;
  const int col = 1 + data[1] % 78;
  const bool item = data[2] & 1;
  constexpr Console::Uncoded kUncoded[] = {Console::Uncoded::Refuse, Console::Uncoded::BaseLetter,
                                           Console::Uncoded::Keep};
  const Console::Uncoded uncoded = kUncoded[(data[2] >> 1) % 3];
  for (int r = 1; r <= 25; ++r) s.con.writeAt(r, 1, std::string(80, static_cast<char>('A' + r)));
  const TextScreen before = s.screen;
  fuzz::typeKeys(s.keys, data + 3, size - 3, fuzz::numberKeys());
  s.con.at(row, col);
  try {
    if (item) {
      (void)s.con.itemInput("? ");
    } else {
      const std::string line = s.con.lineInput("? ", uncoded);
      if (uncoded == Console::Uncoded::Keep) {
        // A file name: UTF-8 text of at most 255 characters, none a
        // control character.
        std::size_t characters = 0;
        for (std::string_view rest = line; !rest.empty(); ++characters) {
          std::size_t length = 1;
          const std::optional<char32_t> c = utf8::next(rest, length);
          check(c.has_value() && *c >= 32 && *c != 127 && (*c < 0x80 || *c >= 0xA0));
          rest.remove_prefix(length);
        }
        check(characters <= 255);
      } else {
        check(line.size() <= 255);
        for (char c : line) check(static_cast<unsigned char>(c) >= 32 && c != 127);
      }
    }
  } catch (const KeysExhausted&) {
    // While a line is being typed, the rows above it are those of before,
    // moved up by the rows the line took past row 24 (none from row 25,
    // which does not scroll). The line end after Enter may scroll as well,
    // as any line end on row 24 does.
    if (!item) {
      bool moved = false;
      const int most = row == 25 ? 0 : 4;  // 255 characters take at most 4 more rows
      for (int up = 0; up <= most && !moved; ++up) {
        bool same = true;
        for (int r = 1 + up; r < row && same; ++r) same = s.screen.text(r - up) == before.text(r);
        moved = same;
      }
      check(moved);
    }
  }
  check(s.screen.row() >= 1 && s.screen.row() <= 25);
  check(s.screen.col() >= 1 && s.screen.col() <= 80);
}

// A program with a UHF data set of 99 channels in memory, as after a load.
struct Editor {
  Screen s;
  FixedClock clock{"12-22-2026", "14:30:05"};
  FileStore files{"/nonexistent-trp520-fuzz"};
  Program p{s.con, clock, files};

  Editor() {
    auto& st = p.state;
    clearDataMemory(st.mem);
    newDataMemoryDefaults(st.mem);
    st.mem[3] = 134;
    st.mem[10] = static_cast<Word>(tables::kUhfProfile.word10);
    st.mem[11] = static_cast<Word>(tables::kUhfProfile.word11);
    st.referenceGroup = tables::kUhfProfile.referenceGroup;
    st.channelCount = deriveChannelCount(st.mem);
    loadControlValues(st.mem, st.control);
    computeReferenceDividers(st.referenceGroup, st.control);
    encodeFrequency(st.mem, st.control, st.referenceGroup, 12 + 6, 450.0);
    encodeFrequency(st.mem, st.control, st.referenceGroup, 12, 445.0);
    st.mem[12 + 10] = 2;  // RX CPD: a digital code
    st.mem[12 + 4] = 1;   // TX CP: an analog code
    st.radioTypeChoice = RadioTypeChoice::Uhf;
    st.memoryLoaded = true;
    st.currentFileName = st.memoryFileName = "A";
  }

  // Runs from `start` with `prefix` typed first and the fuzz bytes after.
  void run(Next start, std::string_view prefix, const std::uint8_t* data, std::size_t size) {
    for (char c : prefix) {
      if (c == 'v') s.keys.press(keys::kDownKey);
      else s.keys.type(std::string_view(&c, 1));
    }
    fuzz::typeKeys(s.keys, data, size, fuzz::numberKeys());
    try {
      (void)runProgram(p, start);
    } catch (const KeysExhausted&) {
    }
    for (int i = 0; i < DataMemory::kWords; ++i) check(p.state.mem[i] >= 0 && p.state.mem[i] <= 255);
    // To see where an input leads: TRP520_FUZZ_SHOW=1 ./entry_prompts_fuzzer FILE
    if (std::getenv("TRP520_FUZZ_SHOW") != nullptr)
      for (int r = 1; r <= TextScreen::kRows; ++r) std::fprintf(stderr, "%2d|%s\n", r, s.screen.text(r).c_str());
  }
};

void priorityChannel(const std::uint8_t* data, std::size_t size, bool second) {
  Editor e;
  // Field 3 down to field 9 (field 4 is passed over), or on to field 10.
  e.run(Next::RadioParameters, second ? "DDDDDDT" : "DDDDDT", data, size);
  const auto& m = e.p.state.mem;
  for (int w : {layout::kPriority1, layout::kPriority2}) {
    const int v = m[w];
    check(v == 0 || (v >= 1 && v <= 99) || v == 100);
  }
  check(m[layout::kPriority1] == 0 || m[layout::kPriority1] != m[layout::kPriority2]);
}

// The channel number entry on field 3 of channel 1.
void channelNumber(const std::uint8_t* data, std::size_t size) {
  Editor e;
  e.run(Next::ChannelParameters, "T", data, size);
  // 100 is left by "P" on the last channel, on the way to the header.
  const int k = e.p.state.channel.currentChannel;
  check(k >= 1 && k <= 100);
}

// A stored frequency is one the entry accepted: submitting it again as it
// is drawn is accepted and stays within the grid tolerance of it (0.13 of
// a reference step: another reference may be the first to fit, so the
// frequency can move by up to 1.3 kHz). This holds at the band limits too
// (a receive frequency reads back through the single-precision IF, RX
// 128.0 as 127.9999996), so no stored frequency is refused later.
void checkFrequencyWords(const Editor& e, int index) {
  const auto& st = e.p.state;
  const double f = decodeFrequency(st.mem, st.control, index);
  check(std::isfinite(f) && f >= 0);
  if (f == 0) return;
  DataMemory again = st.mem;
  check(encodeFrequency(again, st.control, st.referenceGroup, index, f).accepted);
  check(std::fabs(decodeFrequency(again, st.control, index) - f) <= 0.0014);
}

// The RX or TX frequency entry of channel 1 (TX: also its shortcuts).
void frequency(const std::uint8_t* data, std::size_t size, bool tx) {
  Editor e;
  e.run(Next::ChannelParameters, tx ? "DDT" : "DT", data, size);
  checkFrequencyWords(e, layout::rxBase(1));
  checkFrequencyWords(e, layout::txBase(1));
}

// The CP code entries of channel 1: a digital RX code, an analog TX code.
void cpCode(const std::uint8_t* data, std::size_t size, bool tx) {
  Editor e;
  e.run(Next::ChannelParameters, tx ? "DDDDDDT" : "DDDDT", data, size);
  const auto& m = e.p.state.mem;
  for (Direction d : {Direction::Rx, Direction::Tx}) {
    const cp::CpCodeValue v = cp::decodeCpCode(m, 1, d);
    if (cp::isDigitalMode(v.mode)) {
      check(v.value >= 0 && v.value <= 777);
      check(v.value % 10 <= 7 && v.value / 10 % 10 <= 7);
    } else if (cp::isAnalogMode(v.mode)) {
      check(v.value >= 0 && v.value <= 38);
    } else if (v.mode == 0) {
      check(v.value == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* rest = data + 1;
  const std::size_t n = size - 1;
  switch (data[0] % 9) {
    case 0: pureReading(std::string_view(reinterpret_cast<const char*>(rest), n)); break;
    case 1: consoleInput(rest, n); break;
    case 2: priorityChannel(rest, n, false); break;
    case 3: priorityChannel(rest, n, true); break;
    case 4: channelNumber(rest, n); break;
    case 5: frequency(rest, n, false); break;
    case 6: frequency(rest, n, true); break;
    case 7: cpCode(rest, n, false); break;
    case 8: cpCode(rest, n, true); break;
  }
  return 0;
}
