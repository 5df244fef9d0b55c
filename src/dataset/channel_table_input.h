// The text of a channel table as it comes in, a piece at a time: from a
// file, or from standard input of any length. It is kept only while it
// can still be a channel table, which is small (a header and 99 rows, some
// 10 kB): past a mebibyte or ten thousand lines, or once its first line is
// there and is no header, no more is wanted, and whatever the input, no
// more than a mebibyte is held. A table is then read whole, or refused
// whole: never a part of it. Pure: text in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dataset/bounded_input.h"

namespace trp520 {

inline constexpr std::size_t kMaxTableBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxTableLines = 10000;

class ChannelTableInput {
 public:
  ChannelTableInput();
  // Takes the next piece of the text (nothing once no more is wanted);
  // false when no more is wanted: the text is past the bounds (and is
  // refused), or its first line is no header.
  bool take(std::string_view piece);
  // The text taken.
  const std::string& text() const { return input_.text(); }
  // Why the text is refused before it is read as a table ("mais de 1 MiB:
  // ..."), in the program's words; empty when it is not. A first line that
  // is no header is no refusal here: reading the table tells it, with its
  // line.
  const std::string& refusal() const { return input_.refusal(); }

 private:
  BoundedInput input_;
  bool firstLineLooked_ = false;
};

}  // namespace trp520
