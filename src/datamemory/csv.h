// Comma-separated values as RFC 4180 has them, for the channel tables
// that spreadsheets read and write: records of cells split by a separator
// ("," or ";"), a cell in double quotes when it holds the separator, a
// quote or a line end, a quote inside it doubled. Written with CR LF line
// ends; read with CR LF, LF or CR, and with or without the UTF-8 byte
// order mark that some spreadsheets put first. Pure: text in, cells out.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trp520::csv {

struct Record {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> cells;
  // A record that could not be read as it stands: why, in the program's
  // words, and the cell (from 0) where it went wrong. Its cells are
  // those read up to there.
  std::string error;
  int errorCell = 0;
};

struct Table {
  std::vector<Record> records;
  // The text is no CSV at all (a NUL byte: a binary file); no records.
  std::string error;
};

// REQUIRES: separator is not '"', CR or LF. A record with an unclosed
// quote takes the rest of the text and is the last one. Every cell that
// is read holds well-formed UTF-8; a cell that does not is an error of its
// record.
Table read(std::string_view text, char separator);

// The records of a text one at a time, so that a long text never has all
// of them in memory at once; read() gives them all. A record keeps at most
// `maxCells` cells: one with more is an error of its record, and the cells
// past the limit are read over, not kept.
class Reader {
 public:
  Reader(std::string_view text, char separator, std::size_t maxCells = std::numeric_limits<std::size_t>::max());
  // Why the text is no CSV at all (as Table::error); then no records.
  const std::string& error() const { return error_; }
  // The next record; nothing once the text is used up.
  std::optional<Record> next();

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  void skipToLineEnd();
  void fail(Record& r, std::string why) const;
  Record record();
  bool quoted(Record& r, std::string& cell);

  std::string_view text_;
  char sep_;
  std::size_t maxCells_;
  std::string error_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// One record: its cells, quoted where they need it, then CR LF.
std::string writeRecord(const std::vector<std::string>& cells, char separator);
// The same, appended to `out`.
void appendRecord(std::string& out, const std::vector<std::string>& cells, char separator);

}  // namespace trp520::csv
