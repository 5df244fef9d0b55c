/*
 * Checks the data file format in both directions: the exact bytes written, the image read back,
 * and the error for each kind of malformed file. smallDataSet and kSmallFile describe the same
 * data, one as memory words and one as file text, so a change to the format has to be made in
 * both. Other tests save random images and load them again, or feed the reader hand-made files.
 * Most images are cleared before a read, because the reader leaves words that the file does not
 * mention as they were.
 */
#include "datamemory/data_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "datamemory/layout.h"

namespace trp520 {
namespace {

// Pads with blanks, or cuts, to exactly 80 characters; the reader refuses a shorter comment.
std::string comment80(std::string text) {
  text.resize(80, ' ');
  return text;
}

// Stores consecutive words from index `first`. Channel k starts at word 12k, so 12, 24 and 144 are
// the starts of channels 1, 2 and 12.
void setWords(DataMemory& m, int first, std::initializer_list<int> words) {
  int i = first;
  for (int w : words) m[i++] = static_cast<Word>(w);
}

// A new UHF data set for 2 channels with channel 1 (TX 460.0, RX 450.0),
// channel 2 with a transmit frequency only, and channel 12 in use.
DataMemory smallDataSet() {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  // The defaults leave words 3, 10 and 11 at 0. These values show up in record 0 as "16", "31" and
  // "12", their hexadecimal digits.
  m[3] = 22;
  m[10] = 49;
  m[11] = 18;
  setWords(m, 12, {36, 67, 151, 161, 128, 0, 36, 67, 89, 33, 128, 0});
  setWords(m, 24, {36, 67, 131, 161, 128, 0});  // receive half empty: not in use
  // The reverse of channel 2: the first half is empty and the second is filled, which is enough
  // for the channel to be in use and saved.
  setWords(m, 144, {255, 255, 0, 0, 176, 3, 36, 67, 89, 33, 208, 255});
  std::string c = comment80("Frota %1 - base");
  c[79] = '\x82';  // a code-page character at the last place
  layout::setComment(m, c);
  return m;
}

const std::string kSmallFile =
    "TESTE.DAT,12-22-2026,14:30:05\r\n"
    " 0 " "??" "??" "00" "16" "1?" "42" "00" "64" "21" "<9" "31" "12" "\r\n"
    " 1 " "24" "43" "97" ":1" "80" "00" "24" "43" "59" "21" "80" "00" "\r\n"
    " 12 " "??" "??" "00" "00" ";0" "03" "24" "43" "59" "21" "=0" "??"
    "Frota %1 - base                                                                \x82";

TEST(WriteDataFile, GoldenBytes) {
  EXPECT_EQ(writeDataFile(smallDataSet(), "TESTE.DAT", "12-22-2026", "14:30:05"), kSmallFile);
}

// With no channel to save, record 0 is the last record and the comment shares its line.
TEST(WriteDataFile, NoChannelInUseGivesTwoLines) {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  const std::string f = writeDataFile(m, "A", "01-02-2003", "04:05:06");
  EXPECT_EQ(f, "A,01-02-2003,04:05:06\r\n 0 ????00001?42006421<90000" + std::string(80, ' '))
      << f;
}

TEST(WriteDataFile, LineEndsInTheCommentBecomeBlanks) {
  DataMemory m = smallDataSet();
  // Comment bytes start at word 1200, so these are bytes 10 and 11. As a pair they form a CR LF,
  // yet each must become its own blank, or the bytes after them would move; word 1212 checks that.
  m[1210] = '\r';
  m[1211] = '\n';
  DataMemory back;
  ASSERT_EQ(readDataFile(writeDataFile(m, "X", "d", "t"), back).error, 0);
  EXPECT_EQ(back[1210], ' ');
  EXPECT_EQ(back[1211], ' ');
  EXPECT_EQ(back[1212], m[1212]);
}

TEST(ReadDataFile, SmallFile) {
  DataMemory image;
  clearDataMemory(image);
  DataFileReadResult r = readDataFile(kSmallFile, image);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.date, "12-22-2026");
  EXPECT_EQ(r.time, "14:30:05");
  EXPECT_EQ(r.records, (std::vector<int>{0, 1, 12}));
  DataMemory expected = smallDataSet();
  // Channel 2 had transmit words in memory but no record in the file, so the image keeps the
  // cleared values there.
  setWords(expected, 24, {255, 255, 0, 0, 128, 0});  // channel 2 was not saved
  EXPECT_EQ(image, expected);
}

// Random data sets, every word 0..255 and every comment byte but the two
// line ends, come back exactly.
TEST(ReadDataFile, SaveThenLoadReproducesTheDataSet) {
  // The fixed seed repeats the same data on each run, so a failing round can be reproduced.
  std::mt19937 rng(520);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    DataMemory m;
    for (int i = 0; i < 12; ++i) m[i] = static_cast<Word>(byte(rng));
    for (int k = 1; k <= 99; ++k) {
      for (int i = 0; i < 12; ++i) m[12 * k + i] = static_cast<Word>(byte(rng));
      // A 255 in word 6 of a channel marks it as not in use. 128 of the 256 possible draws lead
      // here, so both saved and skipped channels occur.
      if (byte(rng) < 128) m[12 * k + 6] = 255;  // about half not in use
    }
    for (int j = 0; j < 80; ++j) {
      int c = byte(rng);
      // The writer turns these two into blanks, so they could not come back unchanged.
      if (c == '\r' || c == '\n') c = 0;
      m[1200 + j] = static_cast<Word>(c);
    }
    const std::string bytes = writeDataFile(m, "R.DAT", "05-06-2007", "08:09:10");
    DataMemory image;
    clearDataMemory(image);
    DataFileReadResult r = readDataFile(bytes, image);
    ASSERT_EQ(r.error, 0) << "round " << round;
    EXPECT_EQ(r.records, dataFileRecords(m));
    for (int i = 0; i < 12; ++i) ASSERT_EQ(image[i], m[i]) << "word " << i;
    for (int k = 1; k <= 99; ++k) {
      for (int i = 0; i < 12; ++i) {
        const int w = 12 * k + i;
        // A skipped channel loses its words in the file, so it can only be checked as still not in
        // use in the cleared image.
        if (layout::channelInUse(m, k))
          ASSERT_EQ(image[w], m[w]) << "word " << w;
        else
          ASSERT_FALSE(layout::channelInUse(image, k)) << "channel " << k;
      }
    }
    for (int j = 0; j < 80; ++j) ASSERT_EQ(image[1200 + j], m[1200 + j]) << "comment " << j;
  }
}

TEST(ReadDataFile, TolerantForms) {
  const std::string rec0 = " 0 ????00161?42006421<93112";
  const std::string c = comment80("x");
  struct Case {
    const char* what;
    std::string bytes;
    std::string date, time;
    std::vector<int> records;
  };
  // Forms the writer does not produce but the reader accepts. Date and time are taken from the
  // right, so "A,B.DAT,01-01-2000,00:00:00" still gives the right ones, and ",," gives two empty
  // fields. Reading stops at the end of the comment's line, which is why " 5 junk" after it is no
  // error.
  const Case cases[] = {
      {"blanks before the fields", "N,  12-22-2026,   14:30:05\r\n" + rec0 + c, "12-22-2026",
       "14:30:05", {0}},
      {"comma in the saved name", "A,B.DAT,01-01-2000,00:00:00\r\n" + rec0 + c, "01-01-2000",
       "00:00:00", {0}},
      {"empty fields", ",,\r\n" + rec0 + c, "", "", {0}},
      {"Unix line ends", "N,d,t\n" + rec0 + "\n 1 " + std::string(24, '0') + c, "d", "t", {0, 1}},
      {"blank lines and blanks between records",
       "N,d,t\r\n\r\n  " + rec0 + "\r\n\r\n   7 " + std::string(24, '1') + "\r\n" +
           " 8 " + std::string(24, '2') + c,
       "d", "t", {0, 7, 8}},
      {"characters after the 80th", "N,d,t\r\n" + rec0 + c + "more\r\n 5 junk", "d", "t", {0}},
      {"a comment of 80 blanks", "N,d,t\r\n" + rec0 + std::string(80, ' '), "d", "t", {0}},
      {"line end after the comment", "N,d,t\r\n" + rec0 + c + "\r\n", "d", "t", {0}},
      {"leading zeros", "N,d,t\r\n 007 " + std::string(24, '3') + c, "d", "t", {7}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    DataMemory image;
    clearDataMemory(image);
    DataFileReadResult r = readDataFile(tc.bytes, image);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.date, tc.date);
    EXPECT_EQ(r.time, tc.time);
    EXPECT_EQ(r.records, tc.records);
  }
}

TEST(ReadDataFile, CommentBytesAreUnsigned) {
  DataMemory image;
  // Bytes above 127 are negative where char is signed; they must be stored as 128 and 255, not as
  // -128 and -1.
  std::string c(80, '\xff');
  c[0] = '\x80';
  ASSERT_EQ(readDataFile("N,d,t\r\n 0 " + std::string(24, '0') + c, image).error, 0);
  EXPECT_EQ(image[1200], 128);
  EXPECT_EQ(image[1279], 255);
}

TEST(ReadDataFile, MalformedFiles) {
  const std::string rec0 = " 0 ????00161?42006421<93112";
  const std::string c = comment80("x");
  using P = DataFileProblem;
  struct Case {
    const char* what;
    std::string bytes;
    int error;
    P problem;
  };
  // The characters "/" and "@" are the direct neighbours of the valid range "0" to "?", so they
  // test both of its edges. The huge number must be refused without overflowing: the reader stops
  // adding digits once the value is above 99. A single blank after a record counts as a comment of
  // length 1, hence CommentShort. The binary cases give their length because they contain NUL
  // bytes.
  const Case cases[] = {
      {"empty", "", 62, P::HeaderTruncated},
      {"header only, no line end", "N,12-22-2026,14:30:05", 62, P::HeaderTruncated},
      {"header without commas", "TESTE.DAT\r\n" + rec0 + c, 62, P::HeaderFields},
      {"header with one comma", "TESTE.DAT,12-22-2026\r\n" + rec0 + c, 62, P::HeaderFields},
      {"nothing after the header", "N,d,t\r\n", 62, P::CommentMissing},
      {"only blank lines after the header", "N,d,t\r\n \r\n  \r\n", 62, P::CommentMissing},
      {"ends inside record 0", "N,d,t\r\n 0 ????0016", 62, P::RecordTruncated},
      {"ends after a record number", "N,d,t\r\n 0", 62, P::RecordTruncated},
      {"ends after the last record", "N,d,t\r\n" + rec0, 62, P::CommentMissing},
      {"ends after a record's line end", "N,d,t\r\n" + rec0 + "\r\n", 62, P::CommentMissing},
      {"comment shorter than 80", "N,d,t\r\n" + rec0 + c.substr(0, 79), 5, P::CommentShort},
      {"comment cut by a line end", "N,d,t\r\n" + rec0 + "abc\r\n" + c, 5, P::CommentShort},
      {"blank after the record", "N,d,t\r\n" + rec0 + " \r\n 1 " + std::string(24, '0') + c, 5,
       P::CommentShort},
      {"record number 100", "N,d,t\r\n 100 " + std::string(24, '0') + c, 9, P::RecordNumberRange},
      {"record number 106", "N,d,t\r\n 106 " + std::string(24, '0') + c, 9, P::RecordNumberRange},
      {"huge record number", "N,d,t\r\n 99999999999999999999 " + std::string(24, '0') + c, 9,
       P::RecordNumberRange},
      {"negative record number", "N,d,t\r\n -1 " + std::string(24, '0') + c, 5,
       P::RecordNumberSyntax},
      {"letters for a record number", "N,d,t\r\n x " + std::string(24, '0') + c, 5,
       P::RecordNumberSyntax},
      {"no blank after the number", "N,d,t\r\n 0" + std::string(24, '0') + "x" + c, 5,
       P::RecordNumberSyntax},
      {"word character @", "N,d,t\r\n 0 ????0016@?42006421<93112" + c, 5, P::WordCharacter},
      {"word character /", "N,d,t\r\n 0 /???0016" + std::string(16, '0') + c, 5,
       P::WordCharacter},
      {"line end inside the words", "N,d,t\r\n 0 ????\r\n" + std::string(20, '0') + c, 5,
       P::WordCharacter},
      {"binary", std::string("N,d,t\r\n\x00\x01\xfe\xff", 11) + c, 5, P::RecordNumberSyntax},
      {"binary header", std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10), 62,
       P::HeaderTruncated},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    DataMemory image;
    clearDataMemory(image);
    DataFileReadResult r = readDataFile(tc.bytes, image);
    EXPECT_EQ(r.error, tc.error);
    EXPECT_EQ(r.problem, tc.problem);
    EXPECT_EQ(dataFileErrorNumber(tc.problem), tc.error);
    // Even after a failure, each word must hold a byte value, whether it was read or left from
    // clearing.
    for (int i = 0; i < DataMemory::kWords; ++i) {
      ASSERT_GE(image[i], 0) << "word " << i;
      ASSERT_LE(image[i], 255) << "word " << i;
    }
  }
}

TEST(ReadDataFile, AFailingWordIsNotStored) {
  DataMemory image;
  clearDataMemory(image);
  // Record 1: words 12..15 read, word 16 has a bad character.
  DataFileReadResult r =
      readDataFile("N,d,t\r\n 1 24439721@0" + std::string(14, '0') + comment80(""), image);
  EXPECT_EQ(r.problem, DataFileProblem::WordCharacter);
  // The number is listed before its words are read, so a record that fails part way still appears.
  EXPECT_EQ(r.records, (std::vector<int>{1}));
  // The last good word, "21", is hex 21, which is 33.
  EXPECT_EQ(image[15], 33);
  EXPECT_EQ(image[16], 128);  // still the cleared value
}

}  // namespace
}  // namespace trp520
