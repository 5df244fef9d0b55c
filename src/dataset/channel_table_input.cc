/*
 * Gathers a table's text piece by piece in a bounded buffer and, once the first line has its end,
 * stops the intake unless that line is blank or a header.
 */
#include "dataset/channel_table_input.h"

#include "dataset/channel_table.h"

namespace trp520 {
namespace {

// A line of nothing but blanks and separators: a spreadsheet's empty row,
// which may come before the header.
bool blankLine(std::string_view line) {
  // Left in, the three bytes of a byte order mark would make an otherwise empty first line count
  // as text.
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  return line.find_first_not_of(" \t;,") == std::string_view::npos;
}

}  // namespace

ChannelTableInput::ChannelTableInput()
    : input_({kMaxTableBytes, kMaxTableLines,
              "mais de 1 MiB: nao e uma tabela de canais (uma de 99 canais tem uns 10 kB)",
              "mais de " + std::to_string(kMaxTableLines) +
                  " linhas: nao e uma tabela de canais (o cabecalho e ate 99 canais)"}) {}

bool ChannelTableInput::take(std::string_view piece) {
  if (!input_.take(piece)) return false;
  if (!firstLineLooked_) {
    const std::string& text = input_.text();
    const std::size_t end = text.find_first_of("\r\n");
    // The header may still be split between pieces, so it is judged later.
    if (end == std::string::npos) return true;
    firstLineLooked_ = true;
    const std::string_view first = std::string_view(text).substr(0, end);
    if (!blankLine(first) && !headerDialect(first)) {
      input_.stop();
      return false;
    }
  }
  return true;
}

}  // namespace trp520
