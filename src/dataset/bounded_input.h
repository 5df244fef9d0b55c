// Text that comes in a piece at a time, from a file or from standard input
// of any length, kept only within its bounds: past `maxBytes` or
// `maxLines` lines no more is wanted, what was taken is dropped, and the
// text is refused whole with the reason given. So whatever the input, no
// more than `maxBytes` are held, and a text is read whole or not at all.
// Pure: text in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace trp520 {

class BoundedInput {
 public:
  struct Bounds {
    std::size_t maxBytes;
    std::size_t maxLines;
    std::string tooLarge;  // the refusal past maxBytes, in the program's words
    std::string tooLong;   // past maxLines
  };
  explicit BoundedInput(Bounds bounds) : bounds_(std::move(bounds)) {}

  // Takes the next piece (nothing once no more is wanted); false when no
  // more is wanted. Lines end in CR LF, LF or CR; a CR LF split between
  // two pieces counts once.
  bool take(std::string_view piece);
  // Wants no more, keeping what was taken.
  void stop() { done_ = true; }

  const std::string& text() const { return text_; }
  // Why the text is refused; empty when it is not.
  const std::string& refusal() const { return refusal_; }

 private:
  Bounds bounds_;
  std::string text_;
  std::string refusal_;
  std::size_t lineEnds_ = 0;
  bool afterCr_ = false;
  bool done_ = false;
};

}  // namespace trp520
