/*
 * Gathers a stream's bytes and hands them to the sink when the buffer fills, on a sync and at
 * destruction. For a console they pass through text_, which holds a character cut in two until its
 * remaining bytes come.
 */
#include "platform/standard_stream_buffer.h"

namespace trp520 {

StandardStreamBuffer::StandardStreamBuffer(std::unique_ptr<Sink> sink, bool console)
    : sink_(std::move(sink)), console_(console) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardStreamBuffer::~StandardStreamBuffer() { flush(); }

bool StandardStreamBuffer::flush() {
  const std::string_view bytes(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // Emptied before the sink is called, so bytes it fails to write are dropped, not sent again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (bytes.empty()) return true;
  if (!console_) return sink_->writeBytes(bytes);
  const std::u16string text = text_.take(bytes);
  return text.empty() || sink_->writeText(text);
}

StandardStreamBuffer::int_type StandardStreamBuffer::overflow(int_type c) {
  if (!flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int StandardStreamBuffer::sync() { return flush() ? 0 : -1; }

}  // namespace trp520
