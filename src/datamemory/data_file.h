// The data file: the data memory on disk, as text.
//
//   name,MM-DD-YYYY,HH:MM:SS CR LF
//    0 <24 characters: words 0..11>
//   CR LF  k <24 characters: words 12k..12k+11>    for each channel in use
//   <80 comment characters>                         same line, no line end
//
// A word is written as its two nibble characters (datamemory/nibble_chars.h).
// Pure: bytes in, image out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datamemory/data_memory.h"

namespace trp520 {

// The records a data file holds for `m`: 0, then every channel in use.
std::vector<int> dataFileRecords(const DataMemory& m);

// The bytes of the data file for `m`, saved as `name` at `date`, `time`.
// A CR or LF in the comment is written as a blank (it would end the line).
std::string writeDataFile(const DataMemory& m, std::string_view name, std::string_view date,
                          std::string_view time);

// Why a file could not be read. Each has its error number (see
// readDataFile) and its own place in the load.
enum class DataFileProblem {
  None,
  HeaderTruncated,     // the file ends inside the header line
  HeaderFields,        // the header line has fewer than three fields
  RecordNumberSyntax,  // no digits where a record number belongs, or no blank after them
  RecordNumberRange,   // a record number above 99
  RecordTruncated,     // the file ends inside a record
  WordCharacter,       // a word character outside "0".."?"
  CommentMissing,      // the file ends before its comment
  CommentShort,        // the comment line holds fewer than 80 characters
};

struct DataFileReadResult {
  int error = 0;  // 0, or the error number of `problem`
  DataFileProblem problem = DataFileProblem::None;
  std::string date, time;
  // The record numbers read, in file order (a record whose words then
  // fail to read is included).
  std::vector<int> records;
};

// Reads a data file into `image`: header words and channel records as the
// file gives them, and the comment. Nothing outside the words 12k..12k+11
// of the records read and the comment is touched, and every word stored
// is 0..255. A file that cannot be read gives an error number:
//
//   62  the file ends inside the header, a record or before the comment,
//       or the header line has fewer than three fields
//    5  the comment line is shorter than 80 characters, a record number
//       is not a number followed by a blank, or a word character is
//       outside "0".."?"
//    9  a record number above 99 (it would address the comment or beyond)
//
// The words of `image` read before the failure keep their new values; the
// caller reads into an image of its own and drops it on failure.
DataFileReadResult readDataFile(std::string_view bytes, DataMemory& image);

// The error number of each problem.
int dataFileErrorNumber(DataFileProblem problem);

}  // namespace trp520
