/*
 * Turns data memory words into the records sent to a radio and checks records that come back. On
 * the way out, recordBytesAt or buildScanTable supplies the bytes and buildRecord frames them
 * eight at a time. On the way in, parseRecord undoes that framing. Both directions take the sum
 * from recordChecksum, so a change to it alters what is sent and what is accepted together.
 */
#include "radiolink/codec.h"

#include "datamemory/layout.h"

namespace trp520 {

// The scan table's "P" gives -1 here, which is why parseRecord tests for that letter separately.
int blockOfRecordLetter(char letter) {
  for (int b = 0; b < kEepromBlocks; ++b)
    if (letter == recordLetter(b)) return b;
  return -1;
}

int blockOfReadCommand(char command) {
  for (int b = 0; b < kEepromBlocks; ++b)
    if (command == readCommand(b)) return b;
  return -1;
}

int recordChecksum(int address, const RecordBytes& bytes) {
  int s = address + kRecordBytes;
  for (std::uint8_t b : bytes) s += b;
  // The result is never 0: S = 849 leaves 81 and gives 175, while S = 256 leaves 0 and gives 256,
  // one more than two ordinary nibbles can hold.
  return 256 - s % 256;
}

std::string buildRecord(char letter, int address, const RecordBytes& bytes) {
  std::string r;
  r.reserve(kRecordLength);
  r.push_back(letter);
  r.push_back(nibbleChar(kRecordBytes));
  r += byteChars(static_cast<std::uint8_t>(address));
  for (std::uint8_t b : bytes) r += byteChars(b);
  const int checksum = recordChecksum(address, bytes);  // 256 goes out as "@0"
  r.push_back(nibbleChar(checksum / 16));
  r.push_back(nibbleChar(checksum % 16));
  return r;
}

RecordBytes recordBytesAt(const DataMemory& m, int first) {
  RecordBytes r{};
  for (int i = 0; i < kRecordBytes; ++i) r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(m[first + i] & 0xFF);
  return r;
}

ScanTable buildScanTable(const DataMemory& m) {
  auto excluded = [&](int channel) {
    return layout::bit(m, layout::rxBase(channel) + layout::kSignalling, layout::kBitScanExclusion);
  };
  ScanTable t{};
  t[0] = 1;
  int b1 = layout::bit(m, layout::kRadioOptions, layout::kBitGroupScan) << 4;
  for (int k = 0; k < 3; ++k) b1 |= excluded(97 + k) << k;
  t[1] = static_cast<std::uint8_t>(b1);
  for (int j = 0; j < 12; ++j) {
    int v = 0;
    for (int k = 0; k < 8; ++k) v |= excluded(8 * j + 1 + k) << k;
    // Channel 17 has j = 2 and k = 0, so it is bit 0 of byte 11; channels 89 to 96 end in byte 2,
    // just above the byte with 97 to 99.
    t[static_cast<std::size_t>(13 - j)] = static_cast<std::uint8_t>(v);
  }
  t[14] = static_cast<std::uint8_t>(m[layout::kPriority1] & 0xFF);
  t[15] = static_cast<std::uint8_t>(m[layout::kPriority2] & 0xFF);
  return t;
}

RecordCheck parseRecord(std::string_view r, ParsedRecord& out) {
  if (r.size() != static_cast<std::size_t>(kRecordLength)) return RecordCheck::BadFormat;
  const char letter = r[0];
  if (letter != kScanTableLetter && blockOfRecordLetter(letter) < 0) return RecordCheck::BadFormat;
  if (r[1] != nibbleChar(kRecordBytes)) return RecordCheck::BadFormat;
  for (std::size_t i = 2; i < 20; ++i)
    if (!isNibbleChar(r[i])) return RecordCheck::BadFormat;
  // The high checksum character may also be "@" (256 is sent as "@0").
  if ((!isNibbleChar(r[20]) && r[20] != '@') || !isNibbleChar(r[21])) return RecordCheck::BadFormat;
  // Filled locally and copied only at the end, so a refused record leaves the caller's `out` as it
  // was.
  ParsedRecord p;
  p.letter = letter;
  p.address = byteFromChars(static_cast<unsigned char>(r[2]), static_cast<unsigned char>(r[3]));
  const int lastAddress = letter == kScanTableLetter ? 8 : kBlockBytes - kRecordBytes;
  if (p.address % kRecordBytes != 0 || p.address > lastAddress) return RecordCheck::BadFormat;
  for (std::size_t i = 0; i < p.bytes.size(); ++i)
    p.bytes[i] = byteFromChars(static_cast<unsigned char>(r[4 + 2 * i]), static_cast<unsigned char>(r[5 + 2 * i]));
  // "@0" reads back as 16 * 16 + 0 = 256. "00" and "@1" pass the character checks, but give 0 and
  // 257, which no checksum equals, so they end as BadChecksum.
  const int sent = charValue(static_cast<unsigned char>(r[20])) * 16 + charValue(static_cast<unsigned char>(r[21]));
  if (sent != recordChecksum(p.address, p.bytes)) return RecordCheck::BadChecksum;
  out = p;
  return RecordCheck::Ok;
}

}  // namespace trp520
