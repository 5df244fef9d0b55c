// UTF-8 that comes in pieces cut anywhere (the bytes of a stream, flushed
// when its buffer is full), as UTF-16 for a system that takes that (the
// Windows console). Pure.
#pragma once

#include <string>
#include <string_view>

namespace trp520 {

class Utf16Text {
 public:
  // The UTF-16 of the whole characters so far: a character cut at the end
  // of `bytes` is held until the next piece brings the rest. A byte that
  // begins or continues no character gives U+FFFD.
  std::u16string take(std::string_view bytes);

 private:
  std::string held_;
};

}  // namespace trp520
