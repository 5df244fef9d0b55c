#include "dataset/text_form.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "dataset/data_set_keys.h"
#include "dataset/field_changes.h"
#include "dataset/field_model.h"
#include "dataset/new_data_set.h"
#include "dataset/screen_words.h"

namespace trp520 {
namespace {

// What a line of the text takes, with some to spare ("canal.12.freq_rx =
// 450.0125" and its line end): the text is reserved at once.
constexpr std::size_t kLineBytes = 32;

// Which block of the text a field belongs to: the header and control
// data, the radio parameters, one channel, the comment.
int blockOf(const DataField& f) {
  if (const auto* c = std::get_if<ChannelFieldOf>(&f)) return 2 + c->channel;
  if (std::holds_alternative<RadioField>(f)) return 1;
  if (std::holds_alternative<HeaderField>(f) && std::get<HeaderField>(f) == HeaderField::Comment) return 1000;
  return 0;
}

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// One "KEY = VALUE" line of the text.
struct Line {
  int number = 0;
  std::string key;
  std::string value;
};

struct Problem {
  int line = 0;
  std::string message;
  std::string unknownKey;  // the message is made when it is told: the nearest keys take a search
  bool operator<(const Problem& o) const { return line < o.line; }
};

class TextReader {
 public:
  TextReader(const std::string& date, const std::string& time) : date_(date), time_(time) {}

  TextFormRead read(std::string_view text) && {
    split(text);
    start();
    if (started_) change();
    return std::move(*this).result();
  }

 private:
  void problem(int line, std::string message) { problems_.push_back({line, std::move(message), ""}); }

  void split(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
      ++number;
      const std::size_t end = text.find_first_of("\r\n");
      std::string_view raw = text.substr(0, end);
      if (end == std::string_view::npos) {
        text = {};
      } else {
        text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
      }
      const std::string_view line = trimmed(raw);
      if (line.empty() || line.front() == '#') continue;
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) {
        problem(number, "falta \"=\" (CHAVE = VALOR)");
        continue;
      }
      const std::string_view key = trimmed(line.substr(0, equals));
      if (key.empty()) {
        problem(number, "falta a chave antes de \"=\"");
        continue;
      }
      lines_.push_back({number, std::string(key), std::string(trimmed(line.substr(equals + 1)))});
    }
  }

  const Line* lineOf(std::string_view key) const {
    for (const Line& l : lines_)
      if (l.key == key) return &l;
    return nullptr;
  }

  // The date or the time of the text, kept as the data set's: printable
  // characters other than the comma that ends it in a data file's header.
  std::optional<std::string> stamp(std::string_view key, const std::string& otherwise) {
    const Line* l = lineOf(key);
    if (!l) return otherwise;
    const bool printable = std::all_of(l->value.begin(), l->value.end(), [](char c) { return c > ' ' && c < 127; });
    if (!printable || l->value.find(',') != std::string::npos || l->value.empty()) {
      problem(l->number, l->key + " = " + l->value + ": nao e uma " + std::string(key == "data" ? "data" : "hora") +
                             " de arquivo de dados (" + (key == "data" ? "MM-DD-AAAA" : "HH:MM:SS") + ")");
      return std::nullopt;
    }
    return l->value;
  }

  // The new data set of the text's radio and configuration.
  void start() {
    NewDataSetChoice choice;
    bool ok = true;
    if (const Line* l = lineOf("radio")) {
      const std::string w = foldedWords(l->value);
      if (w == "tr 520/510 remoto") {
        choice.remote = true;
      } else if (w != "tr 520/510") {
        problem(l->number, l->key + " = " + l->value + ": nao e um radio (TR 520/510 ou TR 520/510 remoto)");
        ok = false;
      }
    }
    const Line* c = lineOf("configuracao");
    if (!c) {
      problem(1, "falta a configuracao (configuracao = 2, 8, 20 ou 99 canais)");
      ok = false;
    } else {
      std::string w = foldedWords(c->value);
      if (w.ends_with(" canais")) w.erase(w.size() - 7);
      const int channels = w == "2" ? 2 : w == "8" ? 8 : w == "20" ? 20 : w == "99" ? 99 : 0;
      if (!configurationOffered(channels)) {
        problem(c->number, c->key + " = " + c->value + ": nao e uma configuracao (2, 8, 20 ou 99 canais)");
        ok = false;
      } else if (choice.remote && !remoteConfiguration(channels)) {
        problem(c->number, c->key + " = " + c->value + ": o TR 520/510 remoto tem 20 ou 99 canais");
        ok = false;
      }
      choice.channels = channels;
    }
    const std::optional<std::string> date = stamp("data", date_);
    const std::optional<std::string> time = stamp("hora", time_);
    if (!ok || !date || !time) return;
    data_ = startNewDataSet(choice, *date, *time);
    started_ = true;
  }

  static bool taken(const DataField& f) {
    if (const auto* h = std::get_if<HeaderField>(&f)) return *h != HeaderField::Comment;
    if (const auto* c = std::get_if<ControlField>(&f)) return *c == ControlField::Radio || *c == ControlField::Configuration;
    return false;
  }

  // Every other line through the screens' checks.
  void change() {
    std::vector<FieldChange> changes;
    std::vector<const Line*> from;
    std::map<std::string, int> seen;
    for (const Line& l : lines_) {
      const KeyLookup found = lookUpKey(data_, l.key);
      if (found.outcome != KeyLookup::Outcome::Field) {
        if (found.outcome == KeyLookup::Outcome::Unknown) {
          problems_.push_back({l.number, "", l.key});
        } else {
          problem(l.number, l.key + ": " + keyProblem(data_, l.key, found));
        }
        continue;
      }
      const auto [at, fresh] = seen.emplace(l.key, l.number);
      if (!fresh) {
        problem(l.number, l.key + ": chave repetida (ja na linha " + std::to_string(at->second) + ")");
        continue;
      }
      // The date, the time, the radio and the configuration made the new
      // data set.
      if (taken(found.field)) continue;
      changes.push_back({found.field, l.value});
      from.push_back(&l);
    }
    const ChangesMade made = applyChanges(data_, changes);
    for (const ChangeRefusal& r : made.refusals) {
      const Line& l = *from[r.change];
      problem(l.number, l.key + " = " + l.value + ": " + r.reason);
    }
    controlDataChanged_ = made.controlDataChanged;
    dividers_ = made.dividers;
  }

  TextFormRead result() && {
    TextFormRead r;
    std::stable_sort(problems_.begin(), problems_.end());
    r.errorCount = problems_.size();
    for (std::size_t i = 0; i < problems_.size() && i < kTextProblemsKept; ++i) {
      const Problem& p = problems_[i];
      const std::string message =
          p.unknownKey.empty() ? p.message : p.unknownKey + ": " + keyProblem(data_, p.unknownKey, KeyLookup{});
      r.errors.push_back("linha " + std::to_string(p.line) + ": " + message);
    }
    r.data = std::move(data_);
    r.controlDataChanged = controlDataChanged_;
    r.dividers = dividers_;
    return r;
  }

  const std::string& date_;
  const std::string& time_;
  std::vector<Line> lines_;
  std::vector<Problem> problems_;
  DataSetState data_;
  bool started_ = false;
  bool controlDataChanged_ = false;
  DividerCheck dividers_;
};

}  // namespace

std::string writeTextForm(const DataSetState& d) {
  const std::vector<DataField> fields = fieldsOf(d);
  std::string out;
  out.reserve(fields.size() * kLineBytes);  // room for most data sets' text at once
  KeyLines lines(d);
  int block = 0;
  for (const DataField& f : fields) {
    // The date and time are the data file's, not the radio's: the text
    // changes only with what the radio holds.
    if (std::holds_alternative<HeaderField>(f) && std::get<HeaderField>(f) != HeaderField::Comment) continue;
    if (blockOf(f) != block) out += "\n";
    block = blockOf(f);
    lines.append(out, f);
    out += '\n';
  }
  return out;
}

TextFormRead readTextForm(std::string_view text, const std::string& date, const std::string& time) {
  return TextReader(date, time).read(text);
}

}  // namespace trp520
