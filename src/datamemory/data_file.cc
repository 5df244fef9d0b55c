#include "datamemory/data_file.h"

#include "datamemory/layout.h"
#include "datamemory/nibble_chars.h"
#include "platform/error_numbers.h"

namespace trp520 {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kWordsPerRecord = 12;
constexpr int kLastRecord = layout::kLastChannel;
void appendRecord(std::string& out, const DataMemory& m, int k) {
  out += ' ';
  out += std::to_string(k);
  out += ' ';
  for (int i = 0; i < kWordsPerRecord; ++i)
    out += byteChars(static_cast<std::uint8_t>(m[layout::channelBase(k) + i] & 0xFF));
}

// A cursor over the file's bytes. A line ends at CR LF, and also at a lone
// CR or LF, so files that passed through other systems still read.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}

  bool atEnd() const { return pos_ >= b_.size(); }
  char peek() const { return b_[pos_]; }
  void skip() { ++pos_; }
  bool atLineEnd() const { return !atEnd() && (peek() == '\r' || peek() == '\n'); }
  void skipLineEnd() {
    if (atEnd()) return;
    if (peek() == '\r') {
      ++pos_;
      if (!atEnd() && peek() == '\n') ++pos_;
    } else if (peek() == '\n') {
      ++pos_;
    }
  }
  // The text up to the line end; consumes the line end. `ended` tells
  // whether a line end was there (rather than the end of the file).
  std::string_view restOfLine(bool& ended) {
    const std::size_t start = pos_;
    while (!atEnd() && !atLineEnd()) ++pos_;
    std::string_view s = b_.substr(start, pos_ - start);
    ended = !atEnd();
    skipLineEnd();
    return s;
  }

 private:
  std::string_view b_;
  std::size_t pos_ = 0;
};

std::string_view skipLeadingBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

DataFileReadResult failed(DataFileReadResult r, DataFileProblem problem) {
  r.problem = problem;
  r.error = dataFileErrorNumber(problem);
  return r;
}

}  // namespace

std::vector<int> dataFileRecords(const DataMemory& m) {
  std::vector<int> records{0};
  for (int k = layout::kFirstChannel; k <= layout::kLastChannel; ++k)
    if (layout::channelInUse(m, k)) records.push_back(k);
  return records;
}

std::string writeDataFile(const DataMemory& m, std::string_view name, std::string_view date,
                          std::string_view time) {
  std::string out;
  out.reserve(64 + 100 * 30);
  out += name;
  out += ',';
  out += date;
  out += ',';
  out += time;
  out += kLineEnd;
  bool first = true;
  for (int k : dataFileRecords(m)) {
    if (!first) out += kLineEnd;
    first = false;
    appendRecord(out, m, k);
  }
  // The comment is the rest of the last line, so a line end inside it
  // (possible in an image read from a radio) would make the file
  // unreadable: it is written as a blank.
  for (char c : layout::comment(m)) out += (c == '\r' || c == '\n') ? ' ' : c;
  return out;
}

int dataFileErrorNumber(DataFileProblem problem) {
  switch (problem) {
    case DataFileProblem::None: return 0;
    case DataFileProblem::HeaderTruncated:
    case DataFileProblem::HeaderFields:
    case DataFileProblem::RecordTruncated:
    case DataFileProblem::CommentMissing: return err::kInputPastEnd;
    case DataFileProblem::RecordNumberSyntax:
    case DataFileProblem::WordCharacter:
    case DataFileProblem::CommentShort: return err::kIllegalFunctionCall;
    case DataFileProblem::RecordNumberRange: return err::kSubscriptOutOfRange;
  }
  return err::kIllegalFunctionCall;
}

DataFileReadResult readDataFile(std::string_view bytes, DataMemory& image) {
  DataFileReadResult r;
  Reader in(bytes);

  // Header line: name, date, time. The name is for information only; the
  // date and time are the last two fields, so a name holding a comma
  // still gives the right ones.
  {
    bool ended = false;
    std::string_view line = in.restOfLine(ended);
    if (!ended) return failed(std::move(r), DataFileProblem::HeaderTruncated);
    const std::size_t lastComma = line.rfind(',');
    if (lastComma == std::string_view::npos || lastComma == 0)
      return failed(std::move(r), DataFileProblem::HeaderFields);
    const std::size_t dateComma = line.rfind(',', lastComma - 1);
    if (dateComma == std::string_view::npos)
      return failed(std::move(r), DataFileProblem::HeaderFields);
    r.date = std::string(skipLeadingBlanks(line.substr(dateComma + 1, lastComma - dateComma - 1)));
    r.time = std::string(skipLeadingBlanks(line.substr(lastComma + 1)));
  }

  for (;;) {
    // Record number: blanks and line ends before it, digits, one blank.
    while (!in.atEnd() && (in.peek() == ' ' || in.atLineEnd())) {
      if (in.peek() == ' ')
        in.skip();
      else
        in.skipLineEnd();
    }
    if (in.atEnd()) return failed(std::move(r), DataFileProblem::CommentMissing);
    int k = 0;
    int digits = 0;
    while (!in.atEnd() && in.peek() >= '0' && in.peek() <= '9') {
      if (k <= kLastRecord) k = k * 10 + (in.peek() - '0');  // stops growing once too big
      in.skip();
      ++digits;
    }
    if (digits == 0) return failed(std::move(r), DataFileProblem::RecordNumberSyntax);
    if (k > kLastRecord) return failed(std::move(r), DataFileProblem::RecordNumberRange);
    if (in.atEnd()) return failed(std::move(r), DataFileProblem::RecordTruncated);
    if (in.peek() != ' ') return failed(std::move(r), DataFileProblem::RecordNumberSyntax);
    in.skip();
    r.records.push_back(k);

    // Twelve words, two characters each, whatever the characters are.
    for (int i = 0; i < kWordsPerRecord; ++i) {
      char c[2];
      for (char& ch : c) {
        if (in.atEnd()) return failed(std::move(r), DataFileProblem::RecordTruncated);
        ch = in.peek();
        in.skip();
        if (!isNibbleChar(ch)) return failed(std::move(r), DataFileProblem::WordCharacter);
      }
      image[layout::channelBase(k) + i] =
          byteFromChars(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]));
    }

    // An empty rest of the line means another record follows; anything
    // else is the comment.
    bool ended = false;
    std::string_view rest = in.restOfLine(ended);
    if (rest.empty()) continue;
    if (rest.size() < static_cast<std::size_t>(layout::kCommentLength))
      return failed(std::move(r), DataFileProblem::CommentShort);
    layout::setComment(image, rest);
    return r;
  }
}

}  // namespace trp520
