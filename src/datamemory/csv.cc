/*
 * Splits CSV text into records in one forward pass and turns cells back into CSV text. The Reader
 * keeps a view of the text with one position and one line counter, which its private steps share
 * and move on. For each call of next(), record() gathers cells, handing those that open with a
 * quote to quoted(), and a problem is noted in the record instead of stopping the Reader. Because
 * only a view is held, the text must outlive the Reader; the cells are copies.
 */
#include "datamemory/csv.h"

#include <algorithm>

#include "codec/utf8.h"

namespace trp520::csv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    std::size_t length = 1;
    if (!utf8::next(text, length)) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool needsQuotes(std::string_view cell, char separator) {
  return std::any_of(cell.begin(), cell.end(),
                     [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
}

}  // namespace

Reader::Reader(std::string_view text, char separator, std::size_t maxCells)
    : text_(text), sep_(separator), maxCells_(maxCells) {
  // The mark goes first, so that a quote opening the first cell is still the first character seen.
  if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
  if (text_.find('\0') != std::string_view::npos) {
    error_ = "arquivo binario, nao e texto CSV";
    // With the view emptied, next() finds nothing and no record is made.
    text_ = {};
  }
}

std::optional<Record> Reader::next() {
  // A line end that closes the last record leaves the position at the end, so it adds no empty
  // record; a blank line before the end does give one, with a single empty cell.
  if (pos_ >= text_.size()) return std::nullopt;
  return record();
}

// Reads without a bounds check: callers test pos_ against the size first.
bool Reader::atLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

void Reader::skipLineEnd() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

void Reader::skipToLineEnd() {
  while (pos_ < text_.size() && !atLineEnd()) ++pos_;
  if (pos_ < text_.size()) skipLineEnd();
}

// The first problem of a record, in the cell being read.
void Reader::fail(Record& r, std::string why) const {
  // Must run before the cell is kept, since the count of kept cells is its index: for a bad second
  // cell one is kept, giving errorCell 1.
  if (!r.error.empty()) return;
  r.error = std::move(why);
  r.errorCell = static_cast<int>(r.cells.size());
}

Record Reader::record() {
  Record r;
  r.line = line_;
  // A cell past maxCells is read, and dropped.
  const auto keep = [&](std::string cell) {
    if (r.cells.size() < maxCells_) {
      r.cells.push_back(std::move(cell));
    } else {
      fail(r, "mais de " + std::to_string(maxCells_) + " campos");
    }
  };
  for (;;) {
    std::string cell;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      if (!quoted(r, cell)) {
        keep(std::move(cell));
        return r;
      }
    } else {
      while (pos_ < text_.size() && text_[pos_] != sep_ && !atLineEnd()) cell += text_[pos_++];
    }
    if (!isUtf8(cell)) fail(r, "texto que nao e UTF-8");
    if (pos_ < text_.size() && text_[pos_] != sep_ && !atLineEnd()) {
      // Text after the closing quote: the record is read no further.
      fail(r, "texto depois das aspas que fecham o campo");
      keep(std::move(cell));
      skipToLineEnd();
      return r;
    }
    keep(std::move(cell));
    if (pos_ >= text_.size()) return r;
    if (text_[pos_] == sep_) {
      // The loop goes round even at the end of the text, so "a;" gives two cells, the second
      // empty.
      ++pos_;
      continue;
    }
    skipLineEnd();
    return r;
  }
}

// A quoted cell, from its opening quote; false when the quote never closes.
bool Reader::quoted(Record& r, std::string& cell) {
  ++pos_;
  for (;;) {
    if (pos_ >= text_.size()) {
      fail(r, "aspas sem fechamento (o resto do arquivo ficou dentro do campo)");
      return false;
    }
    const char c = text_[pos_];
    if (c == '"') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        cell += '"';
        pos_ += 2;
        continue;
      }
      ++pos_;
      return true;
    }
    // A CR followed by LF is not counted here, as its LF will be; a quoted CR LF thus adds one
    // line, not two.
    if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) ++line_;
    cell += c;
    ++pos_;
  }
}

Table read(std::string_view text, char separator) {
  Reader reader(text, separator);
  Table t;
  t.error = reader.error();
  while (std::optional<Record> r = reader.next()) t.records.push_back(std::move(*r));
  return t;
}

std::string writeRecord(const std::vector<std::string>& cells, char separator) {
  std::string out;
  appendRecord(out, cells, separator);
  return out;
}

void appendRecord(std::string& out, const std::vector<std::string>& cells, char separator) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += separator;
    const std::string& cell = cells[i];
    if (!needsQuotes(cell, separator)) {
      out += cell;
      continue;
    }
    out += '"';
    for (char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

}  // namespace trp520::csv
