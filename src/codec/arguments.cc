/*
 * Turns the words of a command line into option values, operands and a usage error, and writes the
 * help text from the same declarations. parseArguments walks the words once and files each value
 * under the address of its OptionInfo; the lookups in Arguments use that address too, so they
 * depend on the very declarations that were parsed for. A usage error is kept as text and ends the
 * walk, while asking for an undeclared option throws. optionsHelp first measures the left column,
 * then wraps the help beside it.
 */
#include "codec/arguments.h"

#include <algorithm>
#include <stdexcept>

namespace trp520 {

namespace {

// The last column a help line may use.
constexpr std::size_t kLineWidth = 79;

const OptionInfo* findLong(OptionTable options, std::string_view name) {
  for (const OptionInfo* o : options)
    if (o->longName == name) return o;
  return nullptr;
}

const OptionInfo* findShort(OptionTable options, char name) {
  // A long-only option holds 0 here, which must not match a NUL character in a word.
  for (const OptionInfo* o : options)
    if (o->shortName != 0 && o->shortName == name) return o;
  return nullptr;
}

// `text` in lines of at most `width` characters, broken at blanks (a word
// longer than that stands alone).
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // Blanks in a row give empty words; dropping them leaves one blank between words.
    if (word.empty()) continue;
    // The 1 is the joining blank: at width 10, "where to" (8) and "write" (5) would make 14, so
    // "write" starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  // Empty text still gives one empty line, because optionsHelp takes front() of the result.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

const OptionInfo* Arguments::declared(const OptionInfo& o) const {
  // Compares addresses, so a copy with the same name is refused.
  if (std::find(options_.begin(), options_.end(), &o) == options_.end())
    throw std::logic_error("option --" + std::string(o.longName) + " was not declared for this command line");
  return &o;
}

bool Arguments::has(const OptionInfo& o) const { return values_.contains(declared(o)); }

std::optional<std::string> Arguments::value(const OptionInfo& o) const {
  auto it = values_.find(declared(o));
  if (it == values_.end()) return std::nullopt;
  // An entry is made only together with its first value, so back() has an element.
  return it->second.back();
}

std::vector<std::string> Arguments::values(const OptionInfo& o) const {
  auto it = values_.find(declared(o));
  if (it == values_.end()) return {};
  return it->second;
}

Arguments parseArguments(const std::vector<std::string>& args, OptionTable options) {
  Arguments a;
  // Copies the pointers, not the declarations, which must outlive the Arguments.
  a.options_.assign(options.begin(), options.end());
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size() && a.error.empty(); ++i) {
    const std::string& word = args[i];
    if (optionsEnded || word == "-" || word.size() < 2 || word[0] != '-') {
      a.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Tested before the table, so a declared option cannot take over -h. The walk goes on, and a
    // later word can still set an error.
    if (word == "--help" || word == "-h") {
      a.help = true;
      continue;
    }
    const OptionInfo* info = nullptr;
    std::optional<std::string> inlineValue;
    std::string shown = word;
    if (word.starts_with("--")) {
      std::string_view body(word);
      body.remove_prefix(2);
      // Only the first "=" splits: --output=a=b gives the value "a=b".
      if (auto eq = body.find('='); eq != std::string_view::npos) {
        inlineValue = std::string(body.substr(eq + 1));
        body = body.substr(0, eq);
        shown = "--" + std::string(body);
      }
      if (body == "help") {
        a.error = "option --help takes no value";
        break;
      }
      info = findLong(options, body);
    } else {
      // Whatever follows the letter is its value: -oX.CSV gives "X.CSV". Flags therefore cannot be
      // joined behind one dash.
      info = findShort(options, word[1]);
      shown = word.substr(0, 2);
      if (word.size() > 2) inlineValue = word.substr(2);
    }
    if (info == nullptr) {
      a.error = "unknown option: " + shown;
      break;
    }
    if (info->valueName.empty()) {
      if (inlineValue) {
        a.error = "option " + shown + " takes no value";
        break;
      }
      a.values_[info].push_back("");
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        a.error = "option " + shown + " needs a value";
        break;
      }
      // The next word is taken whatever it looks like, so "-o --words" gives -o the value
      // "--words".
      inlineValue = args[++i];
    }
    if (inlineValue->empty()) {
      a.error = "option " + shown + " needs a value";
      break;
    }
    a.values_[info].push_back(*inlineValue);
  }
  return a;
}

std::string optionUsage(const OptionInfo& o) {
  std::string s = o.shortName ? std::string("-") + o.shortName : "--" + std::string(o.longName);
  if (!o.valueName.empty()) s += " " + std::string(o.valueName);
  return s;
}

std::string optionsHelp(OptionTable options) {
  const bool anyShort = std::any_of(options.begin(), options.end(), [](const OptionInfo* o) { return o->shortName; });
  std::vector<std::string> left;
  std::size_t width = 0;
  for (const OptionInfo* o : options) {
    std::string l = o->shortName ? std::string("-") + o->shortName + ", " : std::string(anyShort ? "    " : "");
    l += "--" + std::string(o->longName);
    if (!o->valueName.empty()) l += " " + std::string(o->valueName);
    width = std::max(width, l.size());
    left.push_back(std::move(l));
  }
  const std::size_t column = 2 + width + 2;
  std::string out;
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string help(options[i]->help);
    if (options[i]->defaultValue) help += " (default " + options[i]->defaultValue() + ")";
    // The help keeps at least 20 characters a line, so past column 59 it may run beyond the line
    // width. Comparing first also keeps the unsigned subtraction from wrapping.
    const auto lines = wrapped(help, kLineWidth > column + 20 ? kLineWidth - column : 20);
    out += "  " + left[i] + std::string(column - 2 - left[i].size(), ' ') + lines.front() + "\n";
    for (std::size_t k = 1; k < lines.size(); ++k) out += std::string(column, ' ') + lines[k] + "\n";
  }
  return out;
}

}  // namespace trp520
