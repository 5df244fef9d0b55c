#include "report/plain_text_sink.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "codec/cp437.h"
#include "platform/error_numbers.h"

namespace trp520 {

int PlainTextSink::write(std::string_view bytes) {
  if (!out_) return err::kDeviceIo;
  bytes_ += bytes;
  return 0;
}

int PlainTextSink::close() {
  // Printable ASCII is itself, a run at a time; CR LF ends a line, a form
  // feed goes, and every other byte is its character (a lone CR or LF of a
  // comment shows as its glyph).
  const auto plain = [](char c) { return c >= 32 && c < 127; };
  std::string text;
  text.reserve(bytes_.size());
  for (std::string_view rest = bytes_; !rest.empty();) {
    const auto run = static_cast<std::size_t>(std::find_if_not(rest.begin(), rest.end(), plain) - rest.begin());
    text.append(rest.substr(0, run));
    rest.remove_prefix(run);
    if (rest.starts_with("\r\n")) {
      text += '\n';
      rest.remove_prefix(2);
    } else if (!rest.empty()) {
      if (rest.front() != '\f') cp437::appendUtf8(text, rest.substr(0, 1));
      rest.remove_prefix(1);
    }
  }
  bytes_.clear();
  out_ << text;
  out_.flush();
  return out_ ? 0 : err::kDeviceIo;
}

}  // namespace trp520
