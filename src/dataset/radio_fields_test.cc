/*
 * Checks the radio parameter rules in two ways. Tables of chosen data sets, built by dataSet from
 * a new set with a few words changed, fix the exact state, text, forced words and steps expected.
 * Properties are then tried on the sets of sampleDataSets, partly fixed and partly random:
 * normalising must not change what a field shows, must settle in one pass and must give the same
 * words in whatever order the fields are taken. The tables catch a wrong rule, the properties a
 * rule that reads a word before another field has corrected it.
 */
#include "dataset/radio_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/field_descriptions.h"

namespace trp520 {
namespace {

using F = RadioField;

// Word 3 of a standard radio and of the remote radio per configuration.
constexpr int kStandard2 = 0x16, kStandard8 = 0x26, kStandard20 = 0x46, kRemote20 = 0x47;

// A new data set's words (4 to 9: 31, 66, 0, 100, 33, 201) with some changed.
DataSetState dataSet(int word3, int channelCount, const std::map<int, int>& words = {}) {
  // The order matters: the defaults go over cleared memory, and the changed words come last, so a
  // case can replace any word set before them.
  DataSetState d;
  clearDataMemory(d.mem);
  newDataMemoryDefaults(d.mem);
  d.mem[layout::kVariantConfig] = static_cast<Word>(word3);
  d.mem[layout::kOscPrescaler] = static_cast<Word>(tables::kUhfProfile.word10);
  d.mem[layout::kIfMultiplier] = static_cast<Word>(tables::kUhfProfile.word11);
  for (auto [i, v] : words) d.mem[i] = static_cast<Word>(v);
  // The count is given separately and not worked out from word 3, so a caller must pass two values
  // that belong together, such as 0x46 and 20.
  d.channelCount = channelCount;
  return d;
}

const std::string kBlanks28(28, ' ');

// Each rule of each field, the first that holds giving its reason; the
// field's text is the screen's, its N/D message included.
TEST(RadioFields, WhetherEachFieldAppliesAndWhyNot) {
  struct Case {
    const char* what;
    DataSetState data;
    RadioField field;
    FieldState state;
    std::string text;
  };
  // A default FieldState stands for a field that is offered and applies, with an empty reason.
  const FieldState applies;
  const FieldState notOffered{false, false, ""};
  auto nd = [](const char* reason) { return FieldState{true, false, reason}; };
  const DataSetState fresh = dataSet(kStandard20, 20);
  const DataSetState two = dataSet(kStandard2, 2);
  // 0xF0 sets bits 6 and 7 of word 4, the two key states, so both read "sim". It also sets bit 5,
  // the group scan, which must show its N/D message all the same.
  const DataSetState remote = dataSet(kRemote20, 20, {{4, 0xF0}});
  const DataSetState noScanKey = dataSet(kStandard20, 20, {{8, 0x32}});  // monitor, alarm
  // The codes 0 and 3 separate the two scan-key tests: neither key is a scan key, but they are not
  // both above 1 either.
  const DataSetState keyCode0 = dataSet(kStandard20, 20, {{8, 0x30}});   // a loaded code 0 and alarm
  // 0x20 is bit 5 of word 9, the priority CP scan, and 0x02 in the next set is bit 1, the
  // open-channel TX scan. 201 has neither bit set, so each set differs from a new one by a single
  // condition.
  const DataSetState cpScan = dataSet(kStandard20, 20, {{9, 201 | 0x20}});
  const DataSetState openTx = dataSet(kStandard20, 20, {{9, 201 | 0x02}});
  // In the timer and delay rows word 5 holds the timer code in its low four bits and the delay
  // code above them: 0x4C is timer code 12, shown as 12 / 2 = 6.0 minutes, and 0x72 has delay code
  // 7, shown as 4.0 seconds. The texts are compared with their trailing blanks, the reasons
  // without them.
  const Case cases[] = {
      {"new data set", fresh, F::TxTimer, applies, "1.0 min "},
      {"new data set", fresh, F::OptionKey1, applies, "varredura     "},
      {"new data set", fresh, F::OptionKey2, applies, "monitor     "},
      {"new data set", fresh, F::KeyP1State, notOffered, ""},
      {"new data set", fresh, F::TxDisableTimer, notOffered, ""},
      {"new data set", fresh, F::Priority1, applies, "tecla de canal" + std::string(19, ' ')},
      {"new data set", fresh, F::Priority2, applies, "nenhum" + std::string(22, ' ')},
      {"new data set", fresh, F::ApfBeep, nd("s/ varr canal aberto TX"), "N/D s/ varr canal aberto TX    "},
      {"new data set", fresh, F::StoreExclusion, nd("sem a tecla de exclusao"), "N/D sem a tecla de exclusao   "},
      {"new data set", fresh, F::ReturnAfterRx, applies, "2.0 sec" + std::string(26, ' ')},
      {"new data set", fresh, F::ReturnAfterTx, applies, "5.0 sec" + std::string(26, ' ')},
      {"2 channels", two, F::OptionKey1, nd("para configuracao 2 canais"), "N/D para configuracao 2 canais"},
      {"2 channels", two, F::OptionKey2, nd("para configuracao 2 canais"), "N/D para configuracao 2 canais"},
      {"2 channels", two, F::GroupScan, nd("para configuracao 2 canais"), "N/D para configuracao 2 canais"},
      {"2 channels", two, F::KeyBeep, applies, "sim" + kBlanks28},
      {"2 channels", two, F::ReturnAfterTx, nd("sem a tecla de varredura"), "N/D sem a tecla de varredura    "},
      {"8 channels", dataSet(kStandard8, 8), F::GroupScan, nd("para configuracao 8 canais"),
       "N/D para configuracao 8 canais"},
      {"remote", remote, F::OptionKey1, notOffered, ""},
      {"remote", remote, F::KeyP1State, applies, "sim" + kBlanks28},
      {"remote", remote, F::KeyP2State, applies, "sim" + kBlanks28},
      {"remote", remote, F::GroupScan, nd("para TR 520/510 remoto"), "N/D para TR 520/510 remoto"},
      {"remote", remote, F::ApfBeep, nd("com TR 520/510 remoto"), "N/D com TR 520/510 remoto"},
      // The remote radio's keys are scan and exclusion, whatever word 8 holds.
      {"remote", remote, F::StoreExclusion, applies, "nao" + kBlanks28},
      {"no scan key", noScanKey, F::PriorityCpScan, nd("sem a tecla de varredura"), "N/D sem a tecla de varredura    "},
      {"no scan key", noScanKey, F::Priority1, nd("sem a tecla de varredura"), "N/D sem a tecla de varredura    "},
      {"no scan key", noScanKey, F::PriorityBeep, nd("sem a tecla de varredura"), "N/D sem a tecla de varredura    "},
      {"no scan key", noScanKey, F::ReturnAfterRx, nd("sem a tecla de varredura"), "N/D sem a tecla de varredura    "},
      // Fields 9, 10, 18 and 19 take a code of 0 as a scan key; the others do not.
      {"key code 0", keyCode0, F::PriorityCpScan, nd("sem a tecla de varredura"), "N/D sem a tecla de varredura    "},
      {"key code 0", keyCode0, F::OptionKey1, applies, "     "},
      {"key code 0", keyCode0, F::Priority1, applies, "tecla de canal" + std::string(19, ' ')},
      {"key code 0", keyCode0, F::ReturnAfterRx, applies, "2.0 sec" + std::string(26, ' ')},
      {"priority CP scan", cpScan, F::Priority1, nd("para varr priorit CP"), "N/D para varr priorit CP       "},
      // Word 7 is held at 0 under the priority CP scan, word 6 holds none.
      {"priority CP scan", cpScan, F::PriorityBeep, nd("sem canal prioritario"), "N/D sem canal prioritario"},
      {"open TX scan", openTx, F::ApfBeep, applies, "sim" + kBlanks28},
      {"open TX scan", openTx, F::TxSelected, nd("se varr canal aberto TX"), "N/D se varr canal aberto TX    "},
      {"open TX scan", openTx, F::StopScanMic, nd("se varr canal aberto TX"), "N/D se varr canal aberto TX    "},
      {"second priority channel", dataSet(kStandard20, 20, {{6, 5}}), F::Priority2, applies, " 5   "},
      {"channel key above 99", dataSet(kStandard20, 20, {{7, 150}}), F::Priority1, applies,
       "tecla de canal" + std::string(19, ' ')},
      {"timer code 0", dataSet(kStandard20, 20, {{5, 0x40}}), F::TxTimer, applies, "invalido"},
      {"timer code 7", dataSet(kStandard20, 20, {{5, 0x47}}), F::TxTimer, applies, "5.0 min "},
      {"timer code 12", dataSet(kStandard20, 20, {{5, 0x4C}}), F::TxTimer, applies, "6.0 min "},
      {"delay code 7", dataSet(kStandard20, 20, {{5, 0x72}}), F::ReturnAfterRx, applies, "4.0 sec" + std::string(26, ' ')},
  };
  for (const Case& c : cases) {
    const FieldState s = radioFieldState(c.data, c.field);
    // Many rows share the name of their data set, so the field's key is added to tell which row
    // failed.
    const std::string name = std::string(c.what) + ": " + std::string(describe(c.field).key);
    EXPECT_EQ(s.offered, c.state.offered) << name;
    EXPECT_EQ(s.applies, c.state.applies) << name;
    EXPECT_EQ(s.reason, c.state.reason) << name;
    EXPECT_EQ(radioFieldText(c.data, c.field), c.text) << name;
  }
}

// The screen's rows: the key states take the option keys' rows on the remote radio.
TEST(RadioFields, FieldsByTheirScreenNumber) {
  const DataSetState standard = dataSet(kStandard20, 20);
  const DataSetState remote = dataSet(kRemote20, 20);
  EXPECT_EQ(radioFieldAt(standard, 5), F::OptionKey1);
  EXPECT_EQ(radioFieldAt(remote, 5), F::KeyP1State);
  EXPECT_EQ(radioFieldAt(remote, 6), F::KeyP2State);
  for (int n = kFirstRadioField; n <= kLastRadioField; ++n) {
    // Going from number to field and back must return the same number on both radios, which also
    // catches an enumerator out of screen order. Only rows 5 and 6 may hold different fields on
    // the two.
    EXPECT_EQ(radioFieldNumber(radioFieldAt(standard, n)), n);
    EXPECT_EQ(radioFieldNumber(radioFieldAt(remote, n)), n);
    if (n != 5 && n != 6) {
      EXPECT_EQ(radioFieldAt(standard, n), radioFieldAt(remote, n)) << n;
    }
  }
  // Fourteen characters and nine blanks make up the 23 columns before the value.
  EXPECT_EQ(radioFieldLabel(F::OptionKey1), "Tecla opcao 1:         ");
  EXPECT_EQ(radioFieldLabel(F::TxDisableTimer), "");
}

// What normalising forces, field by field: the values the radio can use
// without the field.
TEST(RadioFields, NormalisingForcesWhatDoesNotApply) {
  struct Case {
    const char* what;
    DataSetState data;
    // Only the words listed are compared; a word left out of a row is not checked here.
    std::map<int, int> words;  // after normaliseRadioFields
  };
  // The 2-channel row in numbers: word 4 goes from 0xF0 to 0x10, losing the key states in bits 6
  // and 7 and the group scan in bit 5. Word 5 goes from 0x12 to 0x42, keeping timer code 2 and
  // taking delay code 4. Word 9 goes from 0x36 to 0x49, losing bits 1, 2, 4 and 5 and gaining bits
  // 0, 3 and 6.
  const Case cases[] = {
      {"new data set: only the TX disable timer", dataSet(kStandard20, 20, {{2, 9}}),
       {{2, 0}, {4, 31}, {5, 66}, {6, 0}, {7, 100}, {8, 33}, {9, 201}}},
      {"2 channels: keys disabled, every scan field held",
       dataSet(kStandard2, 2, {{4, 0xF0}, {5, 0x12}, {6, 2}, {7, 1}, {8, 0x21}, {9, 0x36}}),
       {{4, 0x10}, {5, 0x42}, {6, 0}, {7, 100}, {8, 102}, {9, 0x49}}},
      {"remote: scan and exclusion keys, key states kept", dataSet(kRemote20, 20, {{4, 0xF0}, {8, 0x32}, {9, 0xFF}}),
       {{4, 0xD0}, {7, 0}, {8, 81}, {9, 0xE7}}},
      // Bit 4 is the APF beep, held on without the open TX scan.
      {"standard: key states cleared", dataSet(kStandard20, 20, {{4, 0xC1}}), {{4, 0x11}}},
      {"priority CP scan: no first priority channel", dataSet(kStandard20, 20, {{7, 4}, {9, 0x20}}),
       {{7, 0}, {9, 0x60}}},
      {"open TX scan: TX on selected channel and stop scan off", dataSet(kStandard20, 20, {{9, 0x1A}, {4, 0x01}}),
       {{9, 0x02}, {4, 0x01}}},
      {"option keys out of range: one correction per field", dataSet(kStandard20, 20, {{8, 0x99}}), {{8, 0x11}}},
      {"option keys with bit 15 set: read unsigned", dataSet(kStandard20, 20, {{8, -0x7FF0}}), {{8, 0x10}}},
  };
  for (const Case& c : cases) {
    DataSetState d = c.data;
    // In the remote row, 0xFF in word 9 turns on both scans. The open-channel TX scan clears bits
    // 3 and 4, which gives 0xE7, and the priority CP scan takes word 7 to 0. Bit 2 stays, because
    // the remote radio has an exclusion key.
    normaliseRadioFields(d);
    for (auto [word, value] : c.words) EXPECT_EQ(d.mem[word], value) << c.what << ", word " << word;
  }
}

// Data sets for the properties: the cases' words, then words 2 and 4 to 9
// at random over every variant and configuration.
std::vector<DataSetState> sampleDataSets() {
  // The fixed sets include a key code of 0, and a pair out of range with bits 1 and 5 of word 9
  // set, so these cases do not depend on the random draw.
  std::vector<DataSetState> sets = {
      dataSet(kStandard20, 20), dataSet(kStandard2, 2), dataSet(kStandard8, 8), dataSet(kRemote20, 20),
      dataSet(kStandard20, 20, {{8, 0x30}}), dataSet(kStandard20, 20, {{8, 0x99}, {9, 0x22}}),
  };
  // The seed is constant, so a failure comes back with the same data sets when the test is run
  // again.
  std::mt19937 random(520);
  // Each word 3 is paired with its own channel count, because the rules take the variant from the
  // words and the configuration from the count.
  const std::pair<int, int> kinds[] = {{kStandard2, 2}, {kStandard8, 8}, {kStandard20, 20}, {kRemote20, 20},
                                       {0x86, 99}, {0x87, 99}};
  for (int i = 0; i < 300; ++i) {
    const auto [word3, count] = kinds[random() % std::size(kinds)];
    std::map<int, int> words;
    // The values stay within 0 to 255, so no random word 8 has bit 15 set; the normalising table
    // has a row for that case.
    for (int w : {2, 4, 5, 6, 7, 8, 9}) words[w] = static_cast<int>(random() % 256);
    // Priority channels and option keys mostly in range, as the screens make them.
    if (random() % 2) words[6] = static_cast<int>(random() % 8);
    // When this line takes effect, about half the values are 100, the channel key, and the rest
    // run from 0 to 7.
    if (random() % 2) words[7] = static_cast<int>(random() % 2) ? 100 : static_cast<int>(random() % 8);
    // Both selectors run from 0 to 6, so the loaded code 0 turns up beside the six valid ones. Of
    // the 256 plain values only 49 have both selectors in that range.
    if (random() % 2) words[8] = static_cast<int>((random() % 7) * 16 + random() % 7);
    sets.push_back(dataSet(word3, count, words));
  }
  return sets;
}

// No field depends on another having been drawn first: each shows the
// same before and after normalising, normalising twice changes nothing
// more, and the fields normalised in any order force the same words.
TEST(RadioFields, NoFieldDependsOnTheOrderOfDrawing) {
  std::mt19937 random(7);
  for (const DataSetState& original : sampleDataSets()) {
    DataSetState inOrder = original;
    normaliseRadioFields(inOrder);
    // The untouched set is compared with the normalised one. They agree only while contextOf
    // predicts exactly what the normalising calls write, so a rule that read a raw word another
    // field forces would fail here.
    for (RadioField f : radioFields()) {
      const std::string name = std::string(describe(f).key) + " of word 8 = " + std::to_string(original.mem[8]);
      EXPECT_EQ(radioFieldText(original, f), radioFieldText(inOrder, f)) << name;
      EXPECT_EQ(radioFieldState(original, f).applies, radioFieldState(inOrder, f).applies) << name;
    }
    // A second pass must find nothing left to change, which also means that two corrections settle
    // word 8: 0x99 ends as 0x11 and stays there.
    DataSetState twice = inOrder;
    normaliseRadioFields(twice);
    EXPECT_EQ(twice.mem, inOrder.mem);

    std::vector<int> numbers;
    for (int n = kFirstRadioField; n <= kLastRadioField; ++n) numbers.push_back(n);
    // The first round runs from 19 down to 3, and the second shuffles that list. Field 6 can then
    // come before field 5, and a field that tests a scan bit before the field that holds it.
    for (int round = 0; round < 2; ++round) {
      if (round == 0) std::reverse(numbers.begin(), numbers.end());
      else std::shuffle(numbers.begin(), numbers.end(), random);
      // Each round starts from the original words; going on from a normalised set would hide any
      // effect of the order.
      DataSetState other = original;
      for (int n : numbers) normaliseRadioFieldNumber(other, n);
      EXPECT_EQ(other.mem, inOrder.mem) << "word 8 = " << original.mem[8];
    }

    // Only the radio parameters' words change.
    for (int i = 0; i < DataMemory::kWords; ++i) {
      // Word 3 is not among the exceptions, so normalising may not touch the variant or the
      // configuration.
      if (i == 2 || (i >= 4 && i <= 9)) continue;
      ASSERT_EQ(inOrder.mem[i], original.mem[i]) << "word " << i;
    }
  }
}

// A field that applies shows its own bits: changing them changes only its
// text, and a field that does not apply holds them at one value.
TEST(RadioFields, EachYesNoFieldShowsTheBitItsDescriptionNames) {
  for (const DataSetState& original : sampleDataSets()) {
    DataSetState d = original;
    normaliseRadioFields(d);
    for (RadioField f : radioFields()) {
      const FieldDescription& desc = describe(f);
      // A field that does not apply shows a message instead of its bit, and fields of other kinds
      // show no "sim" or "nao", so both are skipped.
      if (desc.kind != ValueKind::YesNo || !radioFieldState(d, f).applies) continue;
      const std::string before = radioFieldText(d, f);
      DataSetState flipped = d;
      const int b = layout::get(d.mem, desc.storage);
      // No rule of a yes/no field tests that field's own bit, so the field still applies after the
      // flip and only its text turns over. A description that named another bit would give a text
      // that does not match.
      layout::set(flipped.mem, desc.storage, 1 - b);
      EXPECT_EQ(before.substr(0, 3), b ? "sim" : "nao") << desc.key;
      EXPECT_EQ(radioFieldText(flipped, f).substr(0, 3), b ? "nao" : "sim") << desc.key;
    }
  }
}

TEST(RadioFields, TheChecksOfAChange) {
  using layout::kKeyScan, layout::kKeyMonitor, layout::kKeyAlarm, layout::kKeyAuxiliary, layout::kKeyExclusion,
      layout::kKeyDisabled;
  struct Pair {
    int key1, key2;
    bool allowed;
  };
  // The exclusion key is tried on either side, since each side has its own test in
  // optionKeysAllowed.
  for (const Pair& p : {Pair{kKeyScan, kKeyMonitor, true}, Pair{kKeyMonitor, kKeyMonitor, false},
                        Pair{kKeyDisabled, kKeyDisabled, true}, Pair{kKeyExclusion, kKeyScan, true},
                        Pair{kKeyExclusion, kKeyAlarm, false}, Pair{kKeyAuxiliary, kKeyExclusion, false}})
    EXPECT_EQ(optionKeysAllowed(p.key1, p.key2), p.allowed) << p.key1 << "," << p.key2;

  struct Step {
    // The step is the weight of the selector in word 8: 1 moves key 1, 16 moves key 2.
    int word8, step;
    OptionKeys after;
  };
  // Key 1 passes over the code key 2 holds, and over the exclusion key
  // while key 2 is no scan key; beside an exclusion key, key 2 comes back
  // to scan.
  for (const Step& s : {Step{0x21, 1, {kKeyAlarm, kKeyMonitor}}, Step{0x24, 1, {kKeyDisabled, kKeyMonitor}},
                        Step{0x15, 16, {kKeyExclusion, kKeyScan}}, Step{0x16, 1, {kKeyMonitor, kKeyScan}}}) {
    // From 0x15 with step 16, key 2 passes 2, 3, 4 and 6, refused beside exclusion, and 5, refused
    // as a duplicate, and is back at 1. From 0x16 with step 1, key 1 wraps from 6 to 1, which key
    // 2 already holds, and goes on to 2.
    DataMemory m;
    m[layout::kOptionKeys] = static_cast<Word>(s.word8);
    const OptionKeys k = stepOptionKey(m, s.step);
    EXPECT_EQ(k.key1, s.after.key1) << s.word8;
    EXPECT_EQ(k.key2, s.after.key2) << s.word8;
    // The stored word must match the returned pair, because the caller gets both and the screen's
    // next step starts from the word.
    EXPECT_EQ(m[layout::kOptionKeys], k.key2 * 16 + k.key1) << s.word8;
  }

  for (long long v : {0LL, 1LL, 20LL, 100LL}) EXPECT_TRUE(priorityChannelAllowed(v, 20)) << v;
  // With 20 channels, 99 lies between the last channel and the channel key and is refused. So is
  // 101, although a stored value above 99 is shown as the channel key.
  for (long long v : {-1LL, 21LL, 99LL, 101LL}) EXPECT_FALSE(priorityChannelAllowed(v, 20)) << v;
  // Two zeros are accepted because "nenhum" is the one value both priorities may share.
  EXPECT_TRUE(priorityChannelsAllowed(0, 0));
  EXPECT_TRUE(priorityChannelsAllowed(3, 4));
  EXPECT_FALSE(priorityChannelsAllowed(4, 4));

  // Both lists start at code 0, and eight steps are enough to pass code 7 and show the wrap: the
  // timer ends at 1 and never returns to 0, the delay ends at 0.
  std::vector<int> timer{0}, delay{0};
  for (int i = 0; i < 8; ++i) timer.push_back(steppedTimerCode(timer.back()));
  for (int i = 0; i < 8; ++i) delay.push_back(steppedDelayCode(delay.back()));
  EXPECT_EQ(timer, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 1}));
  EXPECT_EQ(delay, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
}

}  // namespace
}  // namespace trp520
