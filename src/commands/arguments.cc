/*
 * Splits a command's words into option values, operands and a help flag in one left-to-right pass,
 * and formats the same option table as help text. parseArguments looks up each option through
 * findLong or findShort and files its value under the long name, so both spellings share one
 * entry. The first usage error stops the pass, and whatever was gathered before it stays in the
 * result.
 */
#include "commands/arguments.h"

#include <algorithm>

namespace trp520::commands {

std::optional<std::string> Arguments::value(std::string_view name) const {
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

namespace {

const OptionInfo* findLong(std::span<const OptionInfo> optionInfos, std::string_view name) {
  for (const auto& s : optionInfos)
    if (s.longName == name) return &s;
  return nullptr;
}

const OptionInfo* findShort(std::span<const OptionInfo> optionInfos, char name) {
  for (const auto& s : optionInfos)
    if (s.shortName != 0 && s.shortName == name) return &s;
  return nullptr;
}

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args, std::span<const OptionInfo> optionInfos) {
  Arguments a;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size() && a.error.empty(); ++i) {
    const std::string& word = args[i];
    // A lone "-" is an operand, and after "--" so is every word, even one that looks like an
    // option.
    if (optionsEnded || word == "-" || word.size() < 2 || word[0] != '-') {
      a.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Handled before the table lookup, so a command need not declare it; parsing goes on, and a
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
      if (auto eq = body.find('='); eq != std::string_view::npos) {
        inlineValue = std::string(body.substr(eq + 1));
        body = body.substr(0, eq);
        shown = "--" + std::string(body);
      }
      info = findLong(optionInfos, body);
    } else {
      info = findShort(optionInfos, word[1]);
      shown = word.substr(0, 2);
      // The rest of the word is the value: "-oX.CSV" gives "X.CSV". Short flags therefore can't be
      // bundled, as the extra letters count as a value.
      if (word.size() > 2) inlineValue = word.substr(2);
    }
    if (info == nullptr) {
      a.error = "unknown option: " + shown;
      break;
    }
    const std::string key(info->longName);
    if (info->valueName.empty()) {
      if (inlineValue) {
        a.error = "option " + shown + " takes no value";
        break;
      }
      a.values[key] = "";
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        a.error = "option " + shown + " needs a value";
        break;
      }
      // The next word is taken whatever it looks like: "-o --words" stores "--words" as the value.
      inlineValue = args[++i];
    }
    if (inlineValue->empty()) {
      a.error = "option " + shown + " needs a value";
      break;
    }
    a.values[key] = *inlineValue;
  }
  return a;
}

std::string optionsHelp(std::span<const OptionInfo> optionInfos) {
  std::vector<std::string> left;
  std::size_t width = 0;
  for (const auto& s : optionInfos) {
    // Four spaces take the place of "-o, ", so long names line up.
    std::string l = s.shortName ? std::string("-") + s.shortName + ", " : std::string("    ");
    l += "--" + std::string(s.longName);
    if (!s.valueName.empty()) l += " " + std::string(s.valueName);
    width = std::max(width, l.size());
    left.push_back(std::move(l));
  }
  std::string out;
  for (std::size_t i = 0; i < optionInfos.size(); ++i)
    out += "  " + left[i] + std::string(width - left[i].size() + 2, ' ') + std::string(optionInfos[i].help) + "\n";
  return out;
}

}  // namespace trp520::commands
