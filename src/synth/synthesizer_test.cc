/*
 * Checks the conversion between frequencies and synthesizer words in both directions: encoding
 * against expected word groups, and decoding against the frequency that went in. A Radio is built
 * from words 10 and 11 and a reference group, which fix its control values and dividers before a
 * test encodes into its memory or decodes from it. A refused frequency must leave its four words
 * as they were, so several tests compare the group before and after. Later tests sweep whole
 * channel grids, then feed control data, indices and numbers outside their ranges.
 */
#include "synth/synthesizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"

namespace trp520 {
namespace {

constexpr int kTx = 12;  // channel 1, transmit group
constexpr int kRx = 18;  // channel 1, receive group

// The order in the constructor matters: clearing after the assignments would wipe words 10 and 11,
// loadControlValues reads those words, and the dividers need the oscillator it loads. A test that
// changes word 10 or 11 afterwards must load both again, because encode and decode work with the
// stored cv.
struct Radio {
  DataMemory mem;
  ControlValues cv;
  int group = 0;
  DividerCheck check;

  Radio(int word10, int word11, int referenceGroup) : group(referenceGroup) {
    clearDataMemory(mem);
    mem[10] = static_cast<Word>(word10);
    mem[11] = static_cast<Word>(word11);
    loadControlValues(mem, cv);
    check = computeReferenceDividers(group, cv);
  }
  static Radio uhf() { return {tables::kUhfProfile.word10, tables::kUhfProfile.word11, 1}; }
  static Radio vhf() { return {tables::kVhfProfile.word10, tables::kVhfProfile.word11, 5}; }

  EncodeResult encode(int index, double mhz) { return encodeFrequency(mem, cv, group, index, mhz); }
  double decode(int index) const { return decodeFrequency(mem, cv, index); }
  std::array<int, 4> group4(int index) const {
    return {mem[index], mem[index + 1], mem[index + 2], mem[index + 3]};
  }
};

using Group = std::array<int, 4>;

TEST(ControlValues, UhfProfile) {
  Radio r = Radio::uhf();
  EXPECT_TRUE(r.cv.valid);
  EXPECT_EQ(r.cv.oscillatorFrequency, 14.5);
  EXPECT_EQ(r.cv.prescalerModulus, 80);
  // The negative IF puts the receive side 21.4 MHz below the wanted frequency, so 450.0 is
  // synthesized as 428.6. The literal needs its f: the value is single precision and would not
  // equal the double -21.4.
  EXPECT_EQ(r.cv.receiverIf, -21.4f);
  // Each divider is the oscillator over a reference frequency: 14.5 MHz / 2320 = 6.25 kHz and 14.5
  // MHz / 1450 = 10 kHz.
  EXPECT_EQ(r.cv.referenceDividers, (std::array<int, 4>{2320, 1450, 2320, 2272}));
  EXPECT_TRUE(r.check.oscillatorOk);
  EXPECT_TRUE(r.check.ifOk);
}

TEST(ControlValues, VhfProfile) {
  Radio r = Radio::vhf();
  EXPECT_EQ(r.cv.prescalerModulus, 40);
  // 14.5 MHz / 2900 = 5 kHz, with 2320 again giving 6.25 kHz for channels that are not multiples
  // of 5 kHz.
  EXPECT_EQ(r.cv.referenceDividers, (std::array<int, 4>{2900, 2320, 2900, 2900}));
  EXPECT_TRUE(r.check.oscillatorOk);
  EXPECT_TRUE(r.check.ifOk);
}

// The low hex digit of word 10 picks the oscillator and the high digit the prescaler, so 4 + 3 *
// 16 differs from the 49 (1 + 3 * 16) used elsewhere in the oscillator alone.
TEST(ControlValues, MismatchedControlDataWarn) {
  // 17.149736 MHz divides to no whole ratio for any UHF reference; the
  // 21.4 MHz IF still does.
  Radio osc(4 + 3 * 16, 18, 1);
  EXPECT_FALSE(osc.check.oscillatorOk);
  EXPECT_TRUE(osc.check.ifOk);
}

// An accepted row without words has only its decoded value checked. In a refused row `decoded` is
// not read, because the group must simply stay unchanged.
struct Worked {
  const char* what;
  int word10, word11, group, index;
  double mhz;
  bool accepted;
  Row11 row11;
  std::optional<Group> words;  // the group written, when accepted
  double decoded;              // decode of the group afterwards
  FrequencyRefusal refusal = FrequencyRefusal::None;
};

// The words 36, 67, 89, 33 unpack, in whole-number division, as R = 36 * 64 + 67 / 4 = 2320, N =
// (67 % 4) * 256 + 89 = 857 and A = 33 / 2 = 16. With prescaler 80 that is 857 * 80 + 16 = 68576
// steps of 6.25 kHz, or 428.6 MHz. Transmitting on 460.0 splits plainly into N = 920, A = 0, but
// is stored as N = 919, A = 80, which is the same 73600 steps.
TEST(EncodeFrequency, WorkedValues) {
  // 513.99375 MHz is 82239 steps of 6.25 kHz, and 82239 / 80 needs N = 1027, hence the overflow.
  // 160.0125 MHz is no multiple of 5 kHz, so it takes the second VHF reference: 639 * 40 + 42 =
  // 25602 steps of 6.25 kHz.
  const Worked cases[] = {
      {"UHF RX 450.0", 49, 18, 1, kRx, 450.0, true, Row11::Blank, Group{36, 67, 89, 33}, 450.0},
      {"UHF TX 460.0, A corrected", 49, 18, 1, kTx, 460.0, true, Row11::Blank,
       Group{36, 67, 151, 161}, 460.0},
      {"UHF TX 450.0008 snaps", 49, 18, 1, kTx, 450.0008, true, Row11::Blank,
       Group{36, 67, 131, 161}, 450.0},
      {"UHF TX 450.003 off grid", 49, 18, 1, kTx, 450.003, false, Row11::Untouched, {}, 0, FrequencyRefusal::OffGrid},
      {"UHF TX 513.99375 N>1023", 49, 18, 1, kTx, 513.99375, false, Row11::Overflow, {}, 0, FrequencyRefusal::Overflow},
      {"400.0 outside", 49, 18, 1, kTx, 400.0, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"514.0 outside", 49, 18, 1, kTx, 514.0, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"127.99 outside", 17, 18, 5, kTx, 127.99, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"176.01 outside", 17, 18, 5, kTx, 176.01, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"VHF TX 128.0 inside", 17, 18, 5, kTx, 128.0, true, Row11::Blank, Group{45, 82, 127, 81},
       128.0},
      {"VHF RX 176.0 inside", 17, 18, 5, kRx, 176.0, true, Row11::Blank, Group{45, 83, 4, 81},
       176.0},
      {"prescaler 128 keeps A=0", 65, 18, 1, kTx, 460.0, true, Row11::Blank, Group{36, 66, 63, 1},
       460.0},
      {"40 prescaler on the UHF group", 17, 18, 1, kRx, 450.0, false, Row11::Overflow, {}, 0, FrequencyRefusal::Overflow},
      {"VHF RX 150.0", 17, 18, 5, kRx, 150.0, true, Row11::Blank, Group{45, 82, 130, 81}, 150.0},
      {"VHF TX 160.0125 second reference", 17, 18, 5, kTx, 160.0125, true, Row11::Blank,
       Group{36, 66, 127, 85}, 160.0125},
      {"0 removes", 49, 18, 1, kTx, 0.0, true, Row11::Blank, std::nullopt, 0},
      // Typed inside the band, but the grid value stored lies outside it.
      {"UHF TX 513.99999 is 514.0000 as shown", 49, 18, 1, kTx, 513.99999, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"UHF TX 513.9999 would store 514.0", 49, 18, 1, kTx, 513.9999, false, Row11::Overflow, {}, 0, FrequencyRefusal::Overflow},
      {"UHF TX 400.0001 would store 400.0", 49, 18, 1, kTx, 400.0001, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"UHF RX 400.001 would store 400.0", 49, 18, 1, kRx, 400.001, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"UHF RX 513.9999 would store 514.0", 49, 18, 1, kRx, 513.9999, false, Row11::Untouched, {}, 0, FrequencyRefusal::OutOfBand},
      {"VHF RX 128.0 stores 127.9999996, shown 128.0", 17, 18, 5, kRx, 128.0, true, Row11::Blank,
       std::nullopt, 128.0},
      {"VHF RX 127.9999996 as drawn is 128.0", 17, 18, 5, kRx, 127.9999996, true, Row11::Blank,
       std::nullopt, 128.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new radio for each case keeps the words stored by one out of the next.
    Radio r(c.word10, c.word11, c.group);
    // Something recognisable in the group, to see what a refusal keeps.
    for (int i = 0; i < 4; ++i) r.mem[c.index + i] = static_cast<Word>(10 + i);
    const Group before = r.group4(c.index);
    EncodeResult e = r.encode(c.index, c.mhz);
    EXPECT_EQ(e.accepted, c.accepted);
    EXPECT_EQ(e.row11, c.row11);
    EXPECT_EQ(e.refusal, c.refusal);
    if (!c.accepted) {
      EXPECT_EQ(r.group4(c.index), before);
      continue;
    }
    if (c.words) {
      EXPECT_EQ(r.group4(c.index), *c.words);
    }
    // Half a unit of the fourth decimal, so 127.9999996 passes as 128.0.
    EXPECT_NEAR(r.decode(c.index), c.decoded, 0.00005);
  }
}

TEST(EncodeFrequency, ZeroMarksNoFrequencyAndKeepsTheRest) {
  Radio r = Radio::uhf();
  ASSERT_TRUE(r.encode(kRx, 450.0).accepted);
  EncodeResult e = r.encode(kRx, 0);
  EXPECT_TRUE(e.accepted);
  EXPECT_EQ(e.row11, Row11::Blank);
  // Removal overwrites the first two words only. The 89 and 33 of the earlier 450.0 remain, so the
  // pair 255, 255 alone has to mean no frequency.
  EXPECT_EQ(r.group4(kRx), (Group{255, 255, 89, 33}));
  EXPECT_EQ(r.decode(kRx), 0.0);
}

TEST(EncodeFrequency, OverflowThenSuccessClearsRow11) {
  // With the 40 prescaler on the UHF group the 6.25 kHz references overflow
  // N; a frequency low enough fits and row 11 is blanked.
  Radio r(17, 18, 1);
  // 200.0 MHz would fit the counter (32000 steps / 40 = 800), but it lies between the bands, so it
  // is refused without touching row 11.
  EXPECT_EQ(r.encode(kTx, 200.0).row11, Row11::Untouched);  // outside both bands
  // 24000 steps of 6.25 kHz / 40 = 600, well under 1023.
  EncodeResult e = r.encode(kTx, 150.0);
  EXPECT_TRUE(e.accepted);
  EXPECT_EQ(e.row11, Row11::Blank);
}

TEST(DecodeFrequency, EmptyGroupAndChannelNinetyNine) {
  Radio r = Radio::uhf();
  EXPECT_EQ(r.decode(kTx), 0.0);  // cleared: 255, 255
  const int rx99 = layout::rxBase(99);
  ASSERT_TRUE(r.encode(rx99, 470.0125).accepted);
  EXPECT_NEAR(r.decode(rx99), 470.0125, 1e-6);  // the IF is a single-precision value
}

// Every frequency of a channel grid that the encoder accepts comes back
// within half a grid step, on both sides, and the grids the references
// were made for are accepted throughout the band (up to where N overflows).
TEST(RoundTrip, ChannelGridsOfBothBands) {
  struct Band {
    const char* name;
    Radio radio;
    double low, high;
    bool lowInside, highInside;
  };
  Band bands[] = {{"UHF", Radio::uhf(), 400.0, 514.0, false, false},
                  {"VHF", Radio::vhf(), 128.0, 176.0, true, true}};
  const double gridsKHz[] = {6.25, 10.0, 5.0, 12.5};
  for (auto& b : bands) {
    for (double g : gridsKHz) {
      const double step = g / 1000.0;
      // Channels as whole multiples of the step, so no error accumulates.
      const long long first = static_cast<long long>(std::ceil(b.low / step));
      const long long last = static_cast<long long>(std::floor(b.high / step));
      int accepted = 0, refusedBelow510 = 0;
      for (long long k = first; k <= last; ++k) {
        const double f = static_cast<double>(k) * step;
        // The UHF limits are refused by design; without this skip 400.0 would be counted as a gap
        // in the grid.
        if ((f == b.low && !b.lowInside) || (f == b.high && !b.highInside)) continue;
        for (int index : {kTx, kRx}) {
          EncodeResult e = b.radio.encode(index, f);
          if (!e.accepted) {
            // With prescaler 80 and 6.25 kHz, N = 1023 reaches 1023 * 80 * 6.25 kHz = 511.5 MHz.
            // Refusals below 510 therefore cannot come from overflow on that reference. In VHF the
            // condition holds throughout, so every refusal there counts.
            if (f < 510.0) ++refusedBelow510;
            continue;
          }
          ++accepted;
          const double back = b.radio.decode(index);
          if (std::fabs(back - f) > step / 2)
            ADD_FAILURE() << b.name << " grid " << g << " kHz: " << f << " MHz side " << index
                          << " decodes as " << back;
        }
      }
      SCOPED_TRACE(std::string(b.name) + " grid " + std::to_string(g));
      EXPECT_GT(accepted, 0);
      // 6.25, 10 and 12.5 kHz channels are all on a UHF reference; 5, 6.25,
      // 10 and 12.5 kHz channels on a VHF one. Only 5 kHz in UHF has gaps.
      if (!(std::string(b.name) == "UHF" && g == 5.0)) {
        EXPECT_EQ(refusedBelow510, 0);
      }
    }
  }
}

TEST(Degenerate, IndicesOutsideTheTables) {
  // Each of the first eight rows puts one hex digit outside 1 to 6: 0x30 and 0x37 the oscillator,
  // 0x01, 0x71 and 0xF1 the prescaler, 0x10, 0x17 and 0x1F the IF. The last two rows spoil all
  // three.
  const struct {
    int word10, word11;
  } cases[] = {{0x30, 18}, {0x37, 18}, {0x01, 18}, {0x71, 18}, {0xF1, 18}, {49, 0x10}, {49, 0x17},
               {49, 0x1F}, {0, 0}, {255, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "word10 " << c.word10 << " word11 " << c.word11);
    Radio r(c.word10, c.word11, 1);
    EXPECT_FALSE(r.cv.valid);
    EXPECT_FALSE(r.check.oscillatorOk);
    EXPECT_FALSE(r.check.ifOk);
    // A group written under good control data shows as no frequency...
    r.mem[kRx] = 36; r.mem[kRx + 1] = 67; r.mem[kRx + 2] = 89; r.mem[kRx + 3] = 33;
    EXPECT_EQ(r.decode(kRx), 0.0);
    // ...and nothing can be stored, though a frequency can still be removed.
    EncodeResult e = r.encode(kRx, 450.0);
    EXPECT_FALSE(e.accepted);
    EXPECT_EQ(e.refusal, FrequencyRefusal::NoControlData);
    EXPECT_EQ(r.group4(kRx), (Group{36, 67, 89, 33}));
    EXPECT_TRUE(r.encode(kRx, 0).accepted);
  }
}

TEST(Degenerate, ZeroMultiplierAndZeroDivider) {
  Radio m0(49, 0x02, 1);  // IF index 2, multiplier 0
  // Valid table entries are not enough to convert: the multiplier is the high digit of word 11 and
  // is not part of this flag.
  EXPECT_TRUE(m0.cv.valid);
  m0.mem[kRx] = 36; m0.mem[kRx + 1] = 67; m0.mem[kRx + 2] = 89; m0.mem[kRx + 3] = 33;
  EXPECT_EQ(m0.decode(kRx), 0.0);
  EXPECT_FALSE(m0.encode(kRx, 450.0).accepted);
  EXPECT_EQ(m0.group4(kRx), (Group{36, 67, 89, 33}));

  Radio r0 = Radio::uhf();
  // R = 0 * 64 + 3 / 4 = 0, as the 3 fills only the top bits of N. Decoding must yield no
  // frequency instead of dividing the oscillator by zero.
  r0.mem[kTx] = 0; r0.mem[kTx + 1] = 3; r0.mem[kTx + 2] = 89; r0.mem[kTx + 3] = 33;  // R = 0
  EXPECT_EQ(r0.decode(kTx), 0.0);
}

TEST(Degenerate, ReferenceGroupAndIndexOutsideTheirRanges) {
  Radio r(49, 18, 0);  // no reference group chosen yet
  // Zero dividers stand for no reference at all, so there is no grid to place 450.0 on.
  EXPECT_EQ(r.cv.referenceDividers, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(r.encode(kTx, 450.0).accepted);
  Radio high(49, 18, 6);
  EXPECT_FALSE(high.encode(kTx, 450.0).accepted);

  Radio u = Radio::uhf();
  const DataMemory before = u.mem;
  // Groups start at 12c or 12c + 6 for channels from 1: 0 and 6 would be channel 0, 13 starts
  // inside a group, and 1200 would be channel 100. Removal writes words too, so it needs the same
  // index check.
  for (int index : {-4, 0, 6, 13, 1200, 1276, 1279, 5000}) {
    EXPECT_FALSE(u.encode(index, 450.0).accepted) << index;
    EXPECT_FALSE(u.encode(index, 0).accepted) << index;
    EXPECT_EQ(u.decode(index), 0.0) << index;
  }
  EXPECT_EQ(u.mem, before);
}

// Comparisons with NaN are false, so a band check that only asks whether the value is too low or
// too high would let it through.
TEST(Degenerate, NotANumberIsRefused) {
  Radio u = Radio::uhf();
  EXPECT_FALSE(u.encode(kTx, std::nan("")).accepted);
  EXPECT_FALSE(u.encode(kTx, INFINITY).accepted);
}

}  // namespace
}  // namespace trp520
