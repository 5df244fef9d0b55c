// The names a programming station gives its radios, one per radio in the
// order they come: the lines of a --labels file, or a --label pattern with
// a running number ("VTR {n}", from --first). Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trp520::commands {

// A label as a line gave it, without the blanks and tabs around it and
// the CR of a line that ended in CR LF.
std::string_view trimmedLabel(std::string_view s);

// The labels of a --labels file: one per line, in order; a line that is
// blank or starts with "#" (after blanks) is skipped, and the blanks
// around a label and a line's CR are dropped.
std::vector<std::string> labelsOfText(std::string_view text);
// The line number (from 1) of the first label of a --labels text that
// holds a control character; 0 when none does.
std::size_t lineWithControlCharacter(std::string_view text);

// Whether `label` holds a control character (a tab, an escape, DEL, or a
// C1 control written in UTF-8): a label is drawn on the status rows and
// written in the log, where such a character would move the cursor,
// recolour the terminal or split a field. Other bytes are the label's own.
bool holdsControlCharacter(std::string_view label);

// `pattern` with every "{n}" made `n`; a pattern without one gets " n"
// at its end, so that no two radios share a name.
std::string numberedLabel(std::string_view pattern, long n);

// The radio's 80-character comment that carries `label` (--label-comment):
// the label in code page 437, blanks after it. Nothing, with the reason
// in `why`, for a label longer than the comment or with a character the
// comment cannot hold (one code page 437 lacks, a control character, a
// byte that is not UTF-8).
std::optional<std::string> labelAsComment(std::string_view label, std::string& why);

// Where each radio's label comes from.
class RadioLabels {
 public:
  RadioLabels() = default;  // no labels: every radio's is empty, without end
  static RadioLabels listed(std::vector<std::string> labels);
  static RadioLabels numbered(std::string pattern, long first);

  // The next radio's label; nothing once a list is used up.
  std::optional<std::string> next();
  // Whether a list is used up: no radio follows.
  bool usedUp() const { return kind_ == Kind::Listed && at_ >= list_.size(); }
  bool any() const { return kind_ != Kind::None; }
  // Every label a list still holds, or those of the next `count` numbers:
  // what must be checked before any radio is touched.
  std::vector<std::string> ahead(std::size_t count) const;

 private:
  enum class Kind { None, Listed, Numbered } kind_ = Kind::None;
  std::vector<std::string> list_;
  std::size_t at_ = 0;
  std::string pattern_;
  long number_ = 1;
};

}  // namespace trp520::commands
