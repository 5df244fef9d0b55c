// The radio's programming protocol as data: nibble characters, the
// 22-character record with its checksum, the scan table and the block
// letters. Pure functions, no I/O; the exchanges and the simulated radio
// both build on them.
//
// Every value travels as nibble characters (datamemory/nibble_chars.h),
// the same as in a data file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "datamemory/data_memory.h"
#include "datamemory/nibble_chars.h"

namespace trp520 {

constexpr int kEepromBlocks = 5;
constexpr int kBlockBytes = 256;
constexpr int kRecordBytes = 8;
constexpr int kRecordLength = 22;  // letter, count, address (2), 8 bytes (16), checksum (2)
constexpr char kScanTableLetter = 'P';

using RecordBytes = std::array<std::uint8_t, kRecordBytes>;
using ScanTable = std::array<std::uint8_t, 16>;

// Record letter of block b (0..4) when programming: "R", "T", "V", "X", "Z".
constexpr char recordLetter(int block) { return static_cast<char>('R' + 2 * block); }
// Read command of block b when reading: "b", "d", "f", "h", "j".
constexpr char readCommand(int block) { return static_cast<char>('b' + 2 * block); }
// The block of a record letter or read command, or -1.
int blockOfRecordLetter(char letter);
int blockOfReadCommand(char command);

// C = 256 - (S mod 256), S = address + 8 + the sum of the bytes; 1..256.
int recordChecksum(int address, const RecordBytes& bytes);
// The 22 characters of one record; a checksum of 256 is sent as "@0".
// REQUIRES: 0 <= address <= 248.
std::string buildRecord(char letter, int address, const RecordBytes& bytes);

// Words first .. first + 7 of the data memory as record bytes.
RecordBytes recordBytesAt(const DataMemory& m, int first);

// The 16 bytes sent before the data when programming: 1; group scan and
// the exclusions of channels 97..99; the exclusions of channels 1..96
// packed eight to a byte from byte 13 downwards; the two priority channels.
ScanTable buildScanTable(const DataMemory& m);

// What a radio makes of 22 received characters.
enum class RecordCheck { Ok, BadFormat, BadChecksum };
struct ParsedRecord {
  char letter = 0;
  int address = 0;
  RecordBytes bytes{};
};
// Checks the letter ("P" or a block letter), the count "8", an address
// that is a multiple of 8 within the block (0 or 8 for "P"), nibble
// characters throughout, and the checksum. `out` is filled when Ok.
RecordCheck parseRecord(std::string_view record, ParsedRecord& out);

}  // namespace trp520
