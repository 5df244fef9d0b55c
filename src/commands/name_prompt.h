// The prompt between the radios of a series on one port, at a terminal:
// a name typed there, then Enter, names the next radio; Enter alone gives
// it the running number; "q" ends the series, and a key that cannot begin
// a name (the space bar, Esc, an arrow) goes on with the radio unnamed,
// as any key always has (Backspace, with nothing to take back, does
// nothing). Typing edits as a line does: Backspace takes the last
// character back, Esc the whole name. Pure: it is told the keys and
// says what the terminal is to show.
#pragma once

#include <cstddef>
#include <string>

#include "codec/typed_keys.h"
#include "datamemory/layout.h"

namespace trp520::commands {

class NamePrompt {
 public:
  // A name as long as a radio's comment is room enough.
  static constexpr std::size_t kLongestName = layout::kCommentLength;

  enum class Step {
    Typing,   // not answered yet: more keys
    Named,    // Enter: name() names the radio (empty: its running number)
    Unnamed,  // a key that goes on with the radio unnamed
    Ended,    // "q", or the input has ended: no radio follows
  };

  Step press(const TypedKey& key);
  // The name typed, without the blanks around it (with Step::Named).
  std::string name() const;
  // What the terminal is to show after the keys so far (the characters
  // typed, and the blanks that rub out those taken back); it is given once.
  std::string takeEcho();

 private:
  void rubOutLast();
  std::string typed_;
  std::size_t characters_ = 0;
  std::string echo_;
};

}  // namespace trp520::commands
