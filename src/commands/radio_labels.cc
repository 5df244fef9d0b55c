/*
 * Turns the text of a --labels file, or a pattern with a number, into one label per radio, and
 * checks or converts labels before they are used. Reading the labels and looking for control
 * characters both walk the text through forEachLabel, so they agree on which lines count as
 * labels. RadioLabels then hands the labels out through next(), which moves its position on;
 * ahead() looks at what is to come without moving it.
 */
#include "commands/radio_labels.h"

#include "codec/cp437.h"
#include "codec/utf8.h"
#include "datamemory/layout.h"

namespace trp520::commands {

std::string_view trimmedLabel(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

namespace {

// Calls `label(text, number)` for each line of a --labels text that gives
// a label, trimmed, with its line number from 1; stops when it says false.
template <typename Label>
void forEachLabel(std::string_view text, Label label) {
  for (std::size_t number = 1; !text.empty(); ++number) {
    const auto end = text.find('\n');
    const std::string_view line = trimmedLabel(text.substr(0, end));
    // A last line without a line break gives npos, and npos + 1 wraps to 0: nothing would be
    // removed and the loop would not end. The rest is dropped whole instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (!label(line, number)) return;
  }
}

}  // namespace

std::vector<std::string> labelsOfText(std::string_view text) {
  std::vector<std::string> labels;
  forEachLabel(text, [&](std::string_view line, std::size_t) {
    labels.emplace_back(line);
    return true;
  });
  return labels;
}

std::size_t lineWithControlCharacter(std::string_view text) {
  // Line numbers start at 1, so 0 can mean "none yet"; the walk stops at the first hit.
  std::size_t found = 0;
  forEachLabel(text, [&](std::string_view line, std::size_t number) {
    if (holdsControlCharacter(line)) found = number;
    return found == 0;
  });
  return found;
}

bool holdsControlCharacter(std::string_view label) {
  // A byte that is not UTF-8 gives no character: it is the label's own.
  for (std::size_t at = 0, length = 0; at < label.size(); at += length)
    if (const auto c = utf8::next(label.substr(at), length); c && utf8::isControl(*c)) return true;
  return false;
}

std::string numberedLabel(std::string_view pattern, long n) {
  const std::string number = std::to_string(n);
  constexpr std::string_view kMark = "{n}";
  if (pattern.find(kMark) == std::string_view::npos) return std::string(pattern) + " " + number;
  std::string out;
  // The pattern is cut after each mark, so a number already put in is not searched again:
  // "{n}-{n}" with 12 gives "12", then "-12".
  for (auto at = pattern.find(kMark); at != std::string_view::npos; at = pattern.find(kMark)) {
    out.append(pattern.substr(0, at));
    out += number;
    pattern.remove_prefix(at + kMark.size());
  }
  out.append(pattern);
  return out;
}

std::optional<std::string> labelAsComment(std::string_view label, std::string& why) {
  std::string comment;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < label.size();) {
    std::size_t length = 0;
    const auto c = utf8::next(label.substr(at), length);
    // A byte that does not decode and a control character both end up without a code, so one test
    // below refuses them along with what the code page lacks.
    const auto code = c && !utf8::isControl(*c) ? cp437::fromUnicode(*c) : std::nullopt;
    if (!code) {
      why = "the label \"" + std::string(label) + "\" has a character the radio's comment cannot hold";
      return std::nullopt;
    }
    comment += static_cast<char>(*code);
    ++characters;
    at += length > 0 ? length : 1;
  }
  // Characters are counted, not the label's bytes: an a-tilde takes two bytes in UTF-8 but one in
  // the comment.
  if (characters > static_cast<std::size_t>(layout::kCommentLength)) {
    why = "the label \"" + std::string(label) + "\" is longer than the radio's comment (" +
          std::to_string(characters) + " characters, at most " + std::to_string(layout::kCommentLength) + ")";
    return std::nullopt;
  }
  // After the check above this can only add blanks, not cut the label.
  comment.resize(static_cast<std::size_t>(layout::kCommentLength), ' ');
  return comment;
}

RadioLabels RadioLabels::listed(std::vector<std::string> labels) {
  RadioLabels r;
  r.kind_ = Kind::Listed;
  r.list_ = std::move(labels);
  return r;
}

RadioLabels RadioLabels::numbered(std::string pattern, long first) {
  RadioLabels r;
  r.kind_ = Kind::Numbered;
  r.pattern_ = std::move(pattern);
  r.number_ = first;
  return r;
}

std::optional<std::string> RadioLabels::next() {
  switch (kind_) {
    // An empty label, not nullopt, which would tell the caller that the radios are over.
    case Kind::None: return std::string();
    case Kind::Listed:
      if (at_ >= list_.size()) return std::nullopt;
      return list_[at_++];
    case Kind::Numbered: return numberedLabel(pattern_, number_++);
  }
  return std::nullopt;
}

std::vector<std::string> RadioLabels::ahead(std::size_t count) const {
  std::vector<std::string> out;
  // next() does not move at_ past the end, so the range is valid, and empty for a used-up list.
  // `count` plays no part here.
  if (kind_ == Kind::Listed) out.assign(list_.begin() + static_cast<long>(at_), list_.end());
  if (kind_ == Kind::Numbered)
    for (std::size_t i = 0; i < count; ++i) out.push_back(numberedLabel(pattern_, number_ + static_cast<long>(i)));
  return out;
}

}  // namespace trp520::commands
