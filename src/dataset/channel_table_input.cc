#include "dataset/channel_table_input.h"

#include "dataset/channel_table.h"

namespace trp520 {
namespace {

// A line of nothing but blanks and separators: a spreadsheet's empty row,
// which may come before the header.
bool blankLine(std::string_view line) {
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  return line.find_first_not_of(" \t;,") == std::string_view::npos;
}

}  // namespace

void ChannelTableInput::refuse(std::string why) {
  refusal_ = std::move(why);
  text_.clear();
  text_.shrink_to_fit();
  done_ = true;
}

bool ChannelTableInput::take(std::string_view piece) {
  if (done_) return false;
  if (text_.size() + piece.size() > kMaxTableBytes) {
    refuse("mais de 1 MiB: nao e uma tabela de canais (uma de 99 canais tem uns 10 kB)");
    return false;
  }
  // Lines end in CR LF, LF or CR, as the CSV reader takes them.
  for (char c : piece) {
    if (c == '\r' || (c == '\n' && !afterCr_)) ++lineEnds_;
    afterCr_ = c == '\r';
  }
  if (lineEnds_ > kMaxTableLines) {
    refuse("mais de " + std::to_string(kMaxTableLines) +
           " linhas: nao e uma tabela de canais (o cabecalho e ate 99 canais)");
    return false;
  }
  text_.append(piece);
  if (!firstLineLooked_) {
    const std::size_t end = text_.find_first_of("\r\n");
    if (end == std::string::npos) return true;
    firstLineLooked_ = true;
    const std::string_view first = std::string_view(text_).substr(0, end);
    if (!blankLine(first) && !headerDialect(first)) {
      done_ = true;
      return false;
    }
  }
  return true;
}

}  // namespace trp520
