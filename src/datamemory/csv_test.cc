/*
 * Runs the reader and the writer over tables of short texts and compares cells, start lines and
 * errors with the expected ones. Reading is checked first on good text, then on records that fail,
 * then with a cell limit; the last test writes cells and reads them back. Each test loops over its
 * own case table and names the case or its text in most failure messages, so a new case is
 * normally just a new row.
 */
#include "datamemory/csv.h"

#include <gtest/gtest.h>

namespace trp520::csv {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drops the line and error of each record, so that the cells compare as plain nested vectors.
Cells cellsOf(const Table& t) {
  Cells out;
  for (const Record& r : t.records) out.push_back(r.cells);
  return out;
}

TEST(Csv, ReadsRecordsAsRfc4180HasThem) {
  struct Case {
    const char* what;
    std::string text;
    char sep;
    Cells cells;
    std::vector<int> lines;
  };
  // In the empty-cells case two separators make three empty cells, and the blank line after them
  // is a record of one empty cell.
  const Case cases[] = {
      {"CR LF", "a;b\r\nc;d\r\n", ';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"LF and no last line end", "a;b\nc;d", ';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"CR alone", "a\rb\r", ';', {{"a"}, {"b"}}, {1, 2}},
      {"comma", "450.0125,\"a,b\"\r\n", ',', {{"450.0125", "a,b"}}, {1}},
      {"the other separator is text", "450,0125;x\r\n", ';', {{"450,0125", "x"}}, {1}},
      {"empty cells", ";;\r\n\r\n", ';', {{"", "", ""}, {""}}, {1, 2}},
      {"doubled quotes", "\"diz \"\"sim\"\"\";2\r\n", ';', {{"diz \"sim\"", "2"}}, {1}},
      {"a line end inside quotes", "\"a\r\nb\";c\r\nd\r\n", ';', {{"a\r\nb", "c"}, {"d"}}, {1, 3}},
      {"a quote inside an unquoted cell", "45\"0;x\r\n", ';', {{"45\"0", "x"}}, {1}},
      {"byte order mark", "\xEF\xBB\xBF" "Canal;x\r\n", ';', {{"Canal", "x"}}, {1}},
      {"UTF-8 kept", "n\xC3\xA3o;\xE2\x82\xAC\r\n", ';', {{"n\xC3\xA3o", "\xE2\x82\xAC"}}, {1}},
      {"nothing", "", ';', {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Table t = read(c.text, c.sep);
    EXPECT_EQ(t.error, "");
    EXPECT_EQ(cellsOf(t), c.cells);
    std::vector<int> lines;
    for (const Record& r : t.records) {
      lines.push_back(r.line);
      EXPECT_EQ(r.error, "");
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(Csv, RecordsThatCannotBeRead) {
  struct Case {
    const char* what;
    std::string text;
    // Index of the record expected to fail; the others are only counted.
    std::size_t record;
    int line;
    std::string error;
    int cell;
    std::size_t records;  // how many records the text gives in all
  };
  // The open quote swallows the "3" line too, so three lines give two records. Text after a
  // closing quote costs only the rest of its own line, so "d" is still read.
  const Case cases[] = {
      {"open quote", "a;b\r\n1;\"450,0\r\n2;3\r\n", 1, 2, "aspas sem fechamento (o resto do arquivo ficou dentro do campo)", 1, 2},
      {"text after the closing quote", "\"a\"b;c\r\nd\r\n", 0, 1, "texto depois das aspas que fecham o campo", 0, 2},
      {"not UTF-8", "a;\xE3o\r\nb\r\n", 0, 1, "texto que nao e UTF-8", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Table t = read(c.text, ';');
    // Stops the test here on a wrong count, because the next line indexes into the records.
    ASSERT_EQ(t.records.size(), c.records);
    const Record& r = t.records[c.record];
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.errorCell, c.cell);
  }
  // The length 12 is explicit because the NUL would otherwise end the string after 9 characters.
  const Table binary = read(std::string("Canal;x\r\n\0\x01\x02", 12), ';');
  EXPECT_EQ(binary.error, "arquivo binario, nao e texto CSV");
  EXPECT_TRUE(binary.records.empty());
}

// A record with more cells than the reader keeps: the first ones kept,
// the rest read over (a quoted line end among them), the record an error,
// and the next record read as it stands.
TEST(Csv, ARecordKeepsAtMostItsCells) {
  struct Case {
    std::string text;
    Cells cells;
    std::vector<std::string> errors;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"a;b;c\r\nd\r\n", {{"a", "b", "c"}, {"d"}}, {"", ""}, {1, 2}},
      {"a;b;c;d;e\r\nf;g\r\n", {{"a", "b", "c"}, {"f", "g"}}, {"mais de 3 campos", ""}, {1, 2}},
      {"a;b;c;\"d\r\nd\";e\r\nf\r\n", {{"a", "b", "c"}, {"f"}}, {"mais de 3 campos", ""}, {1, 3}},
  };
  for (const auto& c : cases) {
    // Uses the Reader directly, since read() takes no cell limit.
    Reader reader(c.text, ';', 3);
    Cells cells;
    std::vector<std::string> errors;
    std::vector<int> lines;
    while (std::optional<Record> r = reader.next()) {
      cells.push_back(r->cells);
      errors.push_back(r->error);
      lines.push_back(r->line);
    }
    EXPECT_EQ(cells, c.cells) << c.text;
    EXPECT_EQ(errors, c.errors) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Csv, WritesQuotesOnlyWhereNeededAndReadsThemBack) {
  struct Case {
    std::vector<std::string> cells;
    char sep;
    std::string text;
  };
  // The cell "450,0125" appears under both separators: it stays plain with ";" and is quoted with
  // ",".
  const Case cases[] = {
      {{"Canal", "Freq RX", "TX D/O"}, ';', "Canal;Freq RX;TX D/O\r\n"},
      {{"450,0125", "sim"}, ';', "450,0125;sim\r\n"},
      {{"450,0125", "sim"}, ',', "\"450,0125\",sim\r\n"},
      {{"a;b", "diz \"x\"", "um\r\ndois"}, ';', "\"a;b\";\"diz \"\"x\"\"\";\"um\r\ndois\"\r\n"},
      {{"", ""}, ';', ";\r\n"},
  };
  for (const auto& c : cases) {
    const std::string text = writeRecord(c.cells, c.sep);
    EXPECT_EQ(text, c.text);
    // Starting from a filled string shows that appendRecord adds to what is there and does not
    // replace it.
    std::string table = "Canal\r\n";
    appendRecord(table, c.cells, c.sep);
    EXPECT_EQ(table, "Canal\r\n" + c.text);
    const Table back = read(text, c.sep);
    // One record must come back even when a cell holds a CR LF of its own.
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0].cells, c.cells);
  }
}

}  // namespace
}  // namespace trp520::csv
