#include "datamemory/csv.h"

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

// Reads records from `text` one character at a time.
class Reader {
 public:
  Reader(std::string_view text, char separator) : text_(text), sep_(separator) {}

  Table table() {
    Table t;
    while (pos_ < text_.size()) t.records.push_back(record());
    return t;
  }

 private:
  bool atLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }
  void skipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }
  void skipToLineEnd() {
    while (pos_ < text_.size() && !atLineEnd()) ++pos_;
    if (pos_ < text_.size()) skipLineEnd();
  }
  // The first problem of a record, in the cell being read.
  void fail(Record& r, std::string why) {
    if (!r.error.empty()) return;
    r.error = std::move(why);
    r.errorCell = static_cast<int>(r.cells.size());
  }

  Record record() {
    Record r;
    r.line = line_;
    for (;;) {
      std::string cell;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        if (!quoted(r, cell)) {
          r.cells.push_back(std::move(cell));
          return r;
        }
      } else {
        while (pos_ < text_.size() && text_[pos_] != sep_ && !atLineEnd()) cell += text_[pos_++];
      }
      if (!isUtf8(cell)) fail(r, "texto que nao e UTF-8");
      if (pos_ < text_.size() && text_[pos_] != sep_ && !atLineEnd()) {
        // Text after the closing quote: the record is read no further.
        fail(r, "texto depois das aspas que fecham o campo");
        r.cells.push_back(std::move(cell));
        skipToLineEnd();
        return r;
      }
      r.cells.push_back(std::move(cell));
      if (pos_ >= text_.size()) return r;
      if (text_[pos_] == sep_) {
        ++pos_;
        continue;
      }
      skipLineEnd();
      return r;
    }
  }

  // A quoted cell, from its opening quote; false when the quote never closes.
  bool quoted(Record& r, std::string& cell) {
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
      if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) ++line_;
      cell += c;
      ++pos_;
    }
  }

  std::string_view text_;
  char sep_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool needsQuotes(std::string_view cell, char separator) {
  return cell.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
}

}  // namespace

Table read(std::string_view text, char separator) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.find('\0') != std::string_view::npos) {
    Table t;
    t.error = "arquivo binario, nao e texto CSV";
    return t;
  }
  return Reader(text, separator).table();
}

std::string writeRecord(const std::vector<std::string>& cells, char separator) {
  std::string out;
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
  return out;
}

}  // namespace trp520::csv
