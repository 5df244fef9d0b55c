/*
 * Tests each piece against the byte bound, then the line bound, before appending it, so the kept
 * text stays within both; a refusal or stop() makes every later take return false.
 */
#include "dataset/bounded_input.h"

namespace trp520 {

bool BoundedInput::take(std::string_view piece) {
  if (done_) return false;
  auto refuse = [this](const std::string& why) {
    refusal_ = why;
    text_.clear();
    text_.shrink_to_fit();
    done_ = true;
    return false;
  };
  if (text_.size() + piece.size() > bounds_.maxBytes) return refuse(bounds_.tooLarge);
  for (char c : piece) {
    if (c == '\r' || (c == '\n' && !afterCr_)) ++lineEnds_;
    // Outlives the call, so "a\r" followed by "\nb" counts one line end.
    afterCr_ = c == '\r';
  }
  if (lineEnds_ > bounds_.maxLines) return refuse(bounds_.tooLong);
  text_.append(piece);
  return true;
}

}  // namespace trp520
