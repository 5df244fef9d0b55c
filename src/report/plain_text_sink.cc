#include "report/plain_text_sink.h"

#include <ostream>
#include <string>

#include "codec/cp437.h"
#include "platform/error_numbers.h"

namespace trp520 {

int PlainTextSink::write(std::string_view bytes) {
  std::string text;
  std::size_t from = 0;
  // A line end and a form feed are never parts of a word the listing
  // writes, so each write can be taken on its own.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool lineEnd = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (!lineEnd && bytes[i] != '\f') continue;
    text += cp437::toUtf8(bytes.substr(from, i - from));
    if (lineEnd) {
      text += '\n';
      ++i;
    }
    from = i + 1;
  }
  text += cp437::toUtf8(bytes.substr(from));
  out_ << text;
  return out_ ? 0 : err::kDeviceIo;
}

int PlainTextSink::close() {
  out_.flush();
  return out_ ? 0 : err::kDeviceIo;
}

}  // namespace trp520
