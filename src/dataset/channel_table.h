// The channels of a data set as a table for spreadsheets and scripts: a
// header row of column words, then one row per channel in use, each value
// in the words its screen shows ("450,0125", "CPD", "023", "sim", "N/D"),
// a frequency with more decimals where the screen's four would not read
// back as its synthesizer words ("450,07438", dataset/table_frequency.h).
//
// Reading a table back goes through the channel screen's own rules: the
// frequencies through encodeFrequency (band, grid, the synthesizer's
// refusals), the CP modes as the screen's mode changes make them, the
// codes through encodeCpCode, the channel numbers up to the
// configuration's count, and the options in screen order, each taken only
// where the screen would let it be changed; then the channel is drawn, so
// that what does not apply is forced as the screen forces it. An empty
// cell (or "N/D") leaves a field as the screen leaves a channel's field
// nobody touched. Pure: text in, data memory out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datamemory/data_memory.h"
#include "dataset/data_set.h"

namespace trp520 {

enum class TableDialect {
  Brazilian,  // ";" between cells, decimal comma: spreadsheets set up for Brazil
  English,    // "," between cells, decimal point
};
char separatorOf(TableDialect d);
char decimalMarkOf(TableDialect d);

// The header row: "Canal", then the labels of the channel value fields
// (dataset/field_descriptions.h).
std::vector<std::string> channelTableColumns();

// The table of `data` as CSV text (RFC 4180, UTF-8, CR LF): the header
// row, then one row per channel in use within the configuration, each
// value as the channel screen shows it (dataset/field_model.h), and each
// frequency in the figures that read back as its very words
// (dataset/table_frequency.h). REQUIRES: `data` is accepted
// (dataset/loading.h).
std::string writeChannelTable(const DataSetState& data, TableDialect d);

// Problems of a table that are kept word for word: a screenful. Past
// them, they are only counted.
inline constexpr std::size_t kTableProblemsKept = 20;
// A row holds no more cells than this; a spreadsheet may add empty ones
// past the last column, never so many.
inline constexpr std::size_t kMaxTableCells = 1024;

struct ChannelTableRead {
  // `base` with the channels of the table: its header words and comment
  // as they were. A table of every column replaces all of the base's
  // channels (every other channel is empty); a table of only some columns
  // (always with "Canal") changes the channels it lists, each field whose
  // column is missing or whose cell is empty (or "N/D") kept as the base
  // holds it, and keeps the base's other channels.
  DataMemory image;
  // The first kTableProblemsKept problems of the table, in the order of
  // its lines, as "linha 5, coluna Freq TX: 455,0130 nao esta na grade de
  // 6,25 kHz" (UTF-8, the table's text in it as it stands), and how many
  // there are in all; the image stands only when there is none.
  std::vector<std::string> errors;
  std::size_t errorCount = 0;
  TableDialect dialect = TableDialect::Brazilian;  // found from the header row
  int channels = 0;  // the rows taken
};

// Reads a table over `base` (REQUIRES: accepted, dataset/loading.h).
// The dialect is the one whose separator splits the header row into
// column words; the columns may come in any order, each once, and only
// "Canal" must be there. The rows
// are read one at a time: whatever the text, no more than one row is held.
ChannelTableRead readChannelTable(std::string_view text, const DataSetState& base);

// The dialect of a header row (the first line of a table, without its
// line end); nothing when the line is no header of a channel table.
std::optional<TableDialect> headerDialect(std::string_view line);

}  // namespace trp520
