/*
 * Pins the record format to literal texts, then checks that parsing agrees with building. The
 * fixed strings matter because a round trip alone would still pass if both directions changed in
 * the same way. The scan table tests set single flags in a cleared data memory and look at where
 * each bit lands. The refusal test damages one good record in a different place per row.
 */
#include "radiolink/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "datamemory/layout.h"

namespace trp520 {
namespace {

TEST(Codec, LettersAndCommandsOfTheBlocks) {
  EXPECT_EQ(std::string({recordLetter(0), recordLetter(1), recordLetter(2), recordLetter(3), recordLetter(4)}),
            "RTVXZ");
  EXPECT_EQ(std::string({readCommand(0), readCommand(1), readCommand(2), readCommand(3), readCommand(4)}),
            "bdfhj");
  for (int b = 0; b < kEepromBlocks; ++b) {
    EXPECT_EQ(blockOfRecordLetter(recordLetter(b)), b);
    EXPECT_EQ(blockOfReadCommand(readCommand(b)), b);
  }
  // "P" frames the scan table and belongs to no block; "R" is a record letter, and read commands
  // are lower case, so neither lookup may accept the other's letters.
  EXPECT_EQ(blockOfRecordLetter('P'), -1);
  EXPECT_EQ(blockOfReadCommand('R'), -1);
}

TEST(Codec, RecordsOfTheWorkedExamples) {
  // Header words 0..7 of a standard 99-channel data set: S = 849, C = 175.
  const RecordBytes header{255, 255, 0, 134, 31, 66, 0, 100};
  // The bytes add up to 841, and the count 8 makes 849. 849 mod 256 is 81, and 256 - 81 = 175 = 10
  // * 16 + 15, written ":?".
  EXPECT_EQ(recordChecksum(0, header), 175);
  EXPECT_EQ(buildRecord('R', 0, header), "R800????00861?420064:?");
  // S = 256 gives C = 256, sent as "@0".
  const RecordBytes b{0, 0, 0, 0, 0, 0, 0, 240};
  EXPECT_EQ(recordChecksum(8, b), 256);
  EXPECT_EQ(buildRecord('T', 8, b), "T80800000000000000?0@0");
  EXPECT_EQ(buildRecord('T', 8, b).size(), 22u);
}

TEST(Codec, ScanTableOfAPlainDataSet) {
  DataMemory m;
  clearDataMemory(m);
  m[layout::kPriority1] = 100;
  m[layout::kPriority2] = 0;
  const ScanTable t = buildScanTable(m);
  RecordBytes lo{}, hi{};
  std::copy(t.begin(), t.begin() + 8, lo.begin());
  std::copy(t.begin() + 8, t.end(), hi.begin());
  // Only the leading 1 is set: S = 0 + 8 + 1 = 9, and C = 247 = 15 * 16 + 7, written "?7".
  EXPECT_EQ(buildRecord('P', 0, lo), "P8000100000000000000?7");
  // Priority channel 100 travels as "64" in byte 14: S = 8 + 8 + 100 = 116, and C = 140 = 8 * 16 +
  // 12, written "8<".
  EXPECT_EQ(buildRecord('P', 8, hi), "P80800000000000064008<");
}

TEST(Codec, ScanTableBitPlacements) {
  struct Case {
    std::vector<int> excluded;
    bool groupScan;
    int byte;
    int value;
  };
  // The channels sit at the edges of the bytes: 8 and 9 fall either side of a boundary, and 96 and
  // 97 either side of the change from the packed bytes to byte 1.
  const Case cases[] = {
      {{1}, false, 13, 0x01},  {{8}, false, 13, 0x80},  {{9}, false, 12, 0x01},
      {{96}, false, 2, 0x80},  {{97}, false, 1, 0x01},  {{98}, false, 1, 0x02},
      {{99}, false, 1, 0x04},  {{1, 2}, false, 13, 0x03}, {{}, true, 1, 0x10},
      {{99}, true, 1, 0x14},   {{17, 24}, false, 11, 0x81},
  };
  for (const auto& c : cases) {
    DataMemory m;
    clearDataMemory(m);
    for (int ch : c.excluded) layout::setBit(m, layout::rxBase(ch) + layout::kSignalling, layout::kBitScanExclusion, 1);
    layout::setBit(m, layout::kRadioOptions, layout::kBitGroupScan, c.groupScan);
    const ScanTable t = buildScanTable(m);
    // Every flag byte is compared, so a bit that also turns up in a second byte fails the case.
    for (int i = 1; i <= 13; ++i)
      EXPECT_EQ(t[static_cast<std::size_t>(i)], i == c.byte ? c.value : 0)
          << "byte " << i << " excluding " << (c.excluded.empty() ? 0 : c.excluded.front());
    EXPECT_EQ(t[0], 1);
  }
}

TEST(Codec, ScanExclusionIgnoresTheOtherSignallingBits) {
  DataMemory m;
  clearDataMemory(m);
  // Bits 5 and 6 of the RX signalling word and bit 4 of the TX one are
  // other flags; only bit 4 of the RX word excludes a channel.
  layout::setBit(m, layout::rxBase(1) + layout::kSignalling, layout::kBitExternalAlarm, 1);
  layout::setBit(m, layout::txBase(1) + layout::kSignalling, layout::kBitTxDo, 1);
  m[layout::kRadioOptions] = 0xDF;  // every option bit but group scan
  const ScanTable t = buildScanTable(m);
  EXPECT_EQ(t[13], 0);
  // 0xDF leaves only bit 5 of the low byte clear, so byte 1 stays 0 only if no other option bit is
  // taken for group scan.
  EXPECT_EQ(t[1], 0);
}

TEST(Codec, ParseRecordAcceptsWhatBuildRecordWrites) {
  const RecordBytes bytes{1, 2, 3, 250, 0, 17, 128, 255};
  for (char letter : {'P', 'R', 'T', 'V', 'X', 'Z'}) {
    // These are the highest addresses parseRecord accepts: 8 for the scan table's second record,
    // 248 for the last record of a block.
    const int address = letter == 'P' ? 8 : 248;
    ParsedRecord p;
    ASSERT_EQ(parseRecord(buildRecord(letter, address, bytes), p), RecordCheck::Ok) << letter;
    EXPECT_EQ(p.letter, letter);
    EXPECT_EQ(p.address, address);
    EXPECT_EQ(p.bytes, bytes);
  }
  // The loop's checksums are 96 and 112, so "@" as the high character is tried only here.
  ParsedRecord p;
  EXPECT_EQ(parseRecord("T80800000000000000?0@0", p), RecordCheck::Ok);
}

TEST(Codec, ParseRecordRefusals) {
  // The undamaged text is "R8100908070605040302;<", with S = 16 + 8 + 44 = 68 and C = 188.
  const std::string good = buildRecord('R', 16, RecordBytes{9, 8, 7, 6, 5, 4, 3, 2});
  auto with = [&](std::size_t i, char c) {
    std::string s = good;
    s[i] = c;
    return s;
  };
  // The letter is not part of the checksum, so "Q" leaves the sum valid and only the letter test
  // can refuse it. The "P" record at address 16 also has a correct sum and fails on its address
  // alone. In the last two rows the format stays valid: the first byte drops from 9 to 0, which
  // calls for 197 against the 188 sent, and then the low checksum character itself changes.
  const struct { std::string text; RecordCheck want; } cases[] = {
      {good.substr(0, 21), RecordCheck::BadFormat},
      {good + "0", RecordCheck::BadFormat},
      {with(0, 'Q'), RecordCheck::BadFormat},                      // no such letter
      {with(1, '7'), RecordCheck::BadFormat},                      // count other than 8
      {with(3, '1'), RecordCheck::BadFormat},                      // address 17, not a multiple of 8
      {buildRecord('P', 16, RecordBytes{}), RecordCheck::BadFormat},  // scan table has two records only
      {with(6, 'A'), RecordCheck::BadFormat},                      // not a digit character
      {with(5, '0'), RecordCheck::BadChecksum},
      {with(21, good[21] == '0' ? '1' : '0'), RecordCheck::BadChecksum},
  };
  for (const auto& c : cases) {
    ParsedRecord p;
    EXPECT_EQ(parseRecord(c.text, p), c.want) << c.text;
  }
}

}  // namespace
}  // namespace trp520
