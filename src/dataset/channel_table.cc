#include "dataset/channel_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "codec/cp437.h"
#include "datamemory/control_tables.h"
#include "datamemory/csv.h"
#include "datamemory/layout.h"
#include "dataset/channel_fields.h"
#include "dataset/cp_signalling.h"
#include "dataset/field_descriptions.h"
#include "dataset/field_model.h"
#include "dataset/number_format.h"
#include "dataset/number_reading.h"
#include "dataset/table_frequency.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

using F = ChannelField;

constexpr std::string_view kChannelColumn = "Canal";
constexpr int kLongestNumber = 6;  // digits read of a channel or a code

// The option fields in the order the screen lets them be changed, with
// the half and bit each one sets.
struct OptionField {
  ChannelField field;
  Direction half;
  int bit;
};
constexpr std::array<OptionField, 6> kOptions = {{
    {F::BurstReverse, Direction::Tx, layout::kBitBurstReverse},
    {F::ScanExclusion, Direction::Rx, layout::kBitScanExclusion},
    {F::TxDo, Direction::Tx, layout::kBitTxDo},
    {F::TxHcp, Direction::Tx, layout::kBitTxHcp},
    {F::MonitorDisable, Direction::Rx, layout::kBitMonitorDisable},
    {F::ExternalAlarm, Direction::Rx, layout::kBitExternalAlarm},
}};

// Blanks around trimmed, runs of blanks inside as one.
std::string tidy(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// For comparing words: tidied, ASCII letters in lower case, and the "ã" of
// a "não" typed with its accent as the screens' unaccented "a".
std::string folded(std::string_view text) {
  std::string out;
  const std::string t = tidy(text);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "\xC3\xA3") == 0 || t.compare(i, 2, "\xC3\x83") == 0) {
      out += 'a';
      ++i;
      continue;
    }
    const char c = t[i];
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

bool emptyOrNd(std::string_view cell) {
  const std::string f = folded(cell);
  return f.empty() || f == "n/d";
}

// The CP modes the channel screen can set, by their screen words.
const std::vector<std::pair<std::string, int>>& cpModeWords() {
  static const std::vector<std::pair<std::string, int>> words = [] {
    std::vector<std::pair<std::string, int>> w;
    for (int mode = 0; mode < 16; ++mode) {
      // 6, 7, 8 and 12 come only from a file; every mode the steps and
      // jumps reach is one of the others.
      if (mode == 6 || mode == 7 || mode == 8 || mode == 12) continue;
      w.emplace_back(tidy(cp437::toUtf8(cp::cpModeText(mode, false))), mode);
    }
    return w;
  }();
  return words;
}

std::string cpModeList() {
  std::string list;
  for (const auto& [word, mode] : cpModeWords()) list += (list.empty() ? "" : ", ") + word;
  return list;
}

std::optional<int> digits(std::string_view cell) {
  const std::string t = tidy(cell);
  if (t.empty() || t.size() > static_cast<std::size_t>(kLongestNumber)) return std::nullopt;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string withMark(std::string text, TableDialect d) {
  std::replace(text.begin(), text.end(), '.', decimalMarkOf(d));
  return text;
}

// A reference frequency in kHz as people write it: "6,25", "10", "6,382".
std::string khz(double mhz, TableDialect d) {
  std::string t = formatDecimals(mhz * 1000.0, 3);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return withMark(t, d);
}

std::string gridText(int referenceGroup, TableDialect d) {
  std::vector<std::string> grids;
  for (int i = 0; i < 4; ++i) {
    const auto index = static_cast<std::size_t>(referenceGroup + i);
    if (index >= tables::kReferenceFrequencies.size()) break;
    const std::string g = khz(static_cast<double>(tables::kReferenceFrequencies[index]), d);
    if (std::find(grids.begin(), grids.end(), g) == grids.end()) grids.push_back(g);
  }
  std::string text = "nao esta na grade de ";
  for (std::size_t i = 0; i < grids.size(); ++i) text += (i ? " kHz nem de " : "") + grids[i];
  return text + " kHz";
}

std::string mhzText(double mhz) { return formatDecimals(mhz, 0); }

// One table being read: its dialect, its columns, the image being built
// and the problems found.
class TableReader {
 public:
  TableReader(const DataSetState& base, TableDialect d) : data_(base), dialect_(d) {
    const std::string comment = layout::comment(data_.mem);
    clearDataMemory(data_.mem);
    layout::setComment(data_.mem, comment);
  }

  // The columns of the header row; false when it is not one.
  bool header(const csv::Record& r) {
    std::map<std::string, std::string> known;
    for (const std::string& c : channelTableColumns()) known.emplace(folded(c), c);
    for (std::size_t i = 0; i < r.cells.size(); ++i) {
      // A spreadsheet may write empty cells past the last column.
      if (tidy(r.cells[i]).empty()) continue;
      const auto it = known.find(folded(r.cells[i]));
      if (it == known.end()) {
        error(r.line, tidy(r.cells[i]), "coluna desconhecida (as colunas: " + columnList() + ")");
        continue;
      }
      if (columns_.count(it->second)) {
        error(r.line, it->second, "coluna repetida");
        continue;
      }
      columns_[it->second] = i;
    }
    for (const std::string& c : channelTableColumns())
      if (!columns_.count(c)) error(r.line, "", "falta a coluna " + c);
    width_ = r.cells.size();
    return errorCount_ == 0;
  }

  void row(const csv::Record& r) {
    record_ = &r;
    if (!r.error.empty()) {
      error(r.line, columnAt(static_cast<std::size_t>(r.errorCell)), r.error);
      return;
    }
    if (std::all_of(r.cells.begin(), r.cells.end(), [](const std::string& c) { return tidy(c).empty(); })) return;
    if (r.cells.size() != width_) {
      error(r.line, "",
            std::to_string(r.cells.size()) + (r.cells.size() == 1 ? " campo" : " campos") + ", o cabecalho tem " +
                std::to_string(width_));
      return;
    }
    const std::size_t before = errorCount_;
    const std::optional<int> k = channel();
    if (!k) {
      checkWords();
      return;
    }
    if (!frequencies(*k)) {
      checkWords();
      return;
    }
    codes(*k, modes(*k));
    options(*k);
    normaliseChannel(data_, *k);  // what does not apply is forced now
    if (errorCount_ == before) ++channels_;
  }

  ChannelTableRead result() && {
    ChannelTableRead r;
    r.image = data_.mem;
    r.errors = std::move(errors_);
    r.errorCount = errorCount_;
    r.dialect = dialect_;
    r.channels = channels_;
    return r;
  }

  void error(int line, const std::string& column, const std::string& message) {
    if (errorCount_++ >= kTableProblemsKept) return;
    errors_.push_back("linha " + std::to_string(line) + (column.empty() ? "" : ", coluna " + column) + ": " + message);
  }

 private:
  static std::string columnList() {
    std::string list;
    for (const std::string& c : channelTableColumns()) list += (list.empty() ? "" : ", ") + c;
    return list;
  }
  std::string columnAt(std::size_t cell) const {
    for (const auto& [name, i] : columns_)
      if (i == cell) return name;
    return "";
  }
  const std::string& cell(std::string_view column) const {
    return record_->cells[columns_.at(std::string(column))];
  }
  const std::string& cell(ChannelField f) const { return cell(describe(f).label); }
  void error(ChannelField f, const std::string& message) {
    error(record_->line, std::string(describe(f).label), message);
  }
  void error(std::string_view column, const std::string& message) {
    error(record_->line, std::string(column), message);
  }
  // Whether a field of channel k applies as its words stand, and why not,
  // as the channel screen says it.
  bool applies(int k, ChannelField f) const { return channelFieldState(data_, k, f).applies; }
  std::string why(int k, ChannelField f) const { return channelFieldState(data_, k, f).reason; }

  std::optional<int> channel() {
    const std::string& c = cell(kChannelColumn);
    const std::optional<int> k = digits(c);
    if (!k) {
      error(kChannelColumn, tidy(c) + " nao e um numero de canal");
      return std::nullopt;
    }
    if (*k < layout::kFirstChannel || *k > layout::kLastChannel) {
      error(kChannelColumn, tidy(c) + ": canal fora de 1 a 99");
      return std::nullopt;
    }
    if (*k > data_.channelCount) {
      error(kChannelColumn, tidy(c) + ": canal alem da configuracao de " + std::to_string(data_.channelCount) + " canais");
      return std::nullopt;
    }
    if (const auto seen = lineOfChannel_.find(*k); seen != lineOfChannel_.end()) {
      error(kChannelColumn, tidy(c) + ": canal repetido (ja na linha " + std::to_string(seen->second) + ")");
      return std::nullopt;
    }
    lineOfChannel_[*k] = record_->line;
    return k;
  }

  // The cell as a frequency in MHz (0 for none); nothing, with its error,
  // when it is no number in the dialect.
  std::optional<double> frequency(ChannelField f) {
    const std::string t = tidy(cell(f));
    if (t.empty()) return 0.0;
    const char other = dialect_ == TableDialect::Brazilian ? '.' : ',';
    if (t.find(other) != std::string::npos) {
      // The value as this file would write it, for the technician to see.
      std::string right = t;
      std::replace(right.begin(), right.end(), other, decimalMarkOf(dialect_));
      error(f, t + ": marca decimal errada, este arquivo usa " +
                   (dialect_ == TableDialect::Brazilian ? "virgula (" : "ponto (") + right + ")");
      return std::nullopt;
    }
    std::string number = t;
    std::replace(number.begin(), number.end(), ',', '.');
    const std::optional<double> mhz = parseNumber(number);
    if (!mhz) error(f, t + " nao e uma frequencia em MHz");
    return mhz;
  }

  bool encode(ChannelField f, int index, double mhz) {
    const EncodeResult r = encodeFrequency(data_.mem, data_.control, data_.referenceGroup, index, mhz);
    const std::string t = tidy(cell(f));
    switch (r.refusal) {
      case FrequencyRefusal::None: return true;
      case FrequencyRefusal::OutOfBand:
        error(f, t + " fora das faixas de UHF (" + mhzText(kUhfLowMhz) + " a " + mhzText(kUhfHighMhz) +
                     " MHz) e VHF (" + mhzText(kVhfLowMhz) + " a " + mhzText(kVhfHighMhz) + " MHz)");
        break;
      case FrequencyRefusal::OffGrid: error(f, t + " " + gridText(data_.referenceGroup, dialect_)); break;
      case FrequencyRefusal::Overflow: error(f, t + " fora do alcance do sintetizador (n>1023)"); break;
      case FrequencyRefusal::NotLoadable: error(f, t + " nao cabe nas palavras do sintetizador"); break;
      case FrequencyRefusal::NoControlData: error(f, t + ": os dados de controle nao convertem frequencias"); break;
    }
    return false;
  }

  // The frequencies, as the channel screen's entries store them; false
  // when the channel cannot be in use.
  bool frequencies(int k) {
    const std::optional<double> rx = frequency(F::RxFrequency);
    const std::optional<double> tx = frequency(F::TxFrequency);
    if (!rx) return false;
    if (*rx == 0) {
      error(F::RxFrequency, "falta a frequencia RX (um canal em uso tem Freq RX)");
      return false;
    }
    const bool rxTaken = encode(F::RxFrequency, layout::rxBase(k), *rx);
    const bool txTaken = tx && (*tx == 0 || encode(F::TxFrequency, layout::txBase(k), *tx));
    return rxTaken && txTaken;
  }

  // The mode a cell names; nothing, with its error, for a word that names none.
  std::optional<int> modeOf(ChannelField f) {
    if (emptyOrNd(cell(f))) return 0;
    const std::string word = folded(cell(f));
    for (const auto& [name, mode] : cpModeWords())
      if (folded(name) == word) return mode;
    error(f, tidy(cell(f)) + " nao e um modo CP (" + cpModeList() + ")");
    return std::nullopt;
  }

  // The CP modes, changed where the cell asks for another; false for a
  // direction whose cell names no mode.
  std::array<bool, 2> modes(int k) {
    std::array<bool, 2> taken{};
    normaliseChannel(data_, k);
    std::size_t i = 0;
    for (const auto& [f, d] : {std::pair{F::RxCpMode, Direction::Rx}, std::pair{F::TxCpMode, Direction::Tx}}) {
      const std::optional<int> mode = modeOf(f);
      bool& ok = taken[i++];
      if (!mode) continue;
      ok = true;
      if (!applies(k, f)) {
        if (*mode != 0) error(f, tidy(cell(f)) + " nao se aplica (" + why(k, f) + ")");
        continue;
      }
      // As on the screen, the mode changes only when another one is asked
      // for: a channel's untouched mode keeps its words.
      if (*mode != cp::cpModeOf(data_.mem, k, d)) cp::selectCpMode(data_.mem, k, d, *mode);
    }
    return taken;
  }

  void codes(int k, std::array<bool, 2> modesTaken) {
    normaliseChannel(data_, k);
    std::size_t i = 0;
    for (const auto& [f, d] : {std::pair{F::RxCpCode, Direction::Rx}, std::pair{F::TxCpCode, Direction::Tx}}) {
      if (!modesTaken[i++]) continue;  // its mode's word is in error already
      const std::string t = tidy(cell(f));
      if (!applies(k, f)) {
        if (!emptyOrNd(t)) error(f, t + " nao se aplica (" + why(k, f) + ")");
        continue;
      }
      const int mode = cp::cpModeOf(data_.mem, k, d);
      const std::string range = cp::cpCodeRangeText(mode);
      if (t.empty()) {
        error(f, "falta o codigo CP (" + range + ")");
        continue;
      }
      const std::optional<int> value = digits(t);
      if (!value || !cp::encodeCpCode(data_.mem, k, d, mode, *value)) codeError(f, t, mode);
    }
  }

  void codeError(ChannelField f, const std::string& t, int mode) {
    error(f, t + " nao e um codigo " + tidy(cp437::toUtf8(cp::cpModeText(mode, false))) + " (" +
                 cp::cpCodeRangeText(mode) + ")");
  }

  // The value an option cell asks for: 1 "sim", 0 "nao", nothing for an
  // empty cell or "N/D"; -1 for a word that is neither.
  std::optional<int> optionOf(ChannelField f) {
    const std::string word = folded(cell(f));
    if (word == "sim") return 1;
    if (word == "nao") return 0;
    if (emptyOrNd(word)) return std::nullopt;
    error(f, tidy(cell(f)) + " nao e sim nem nao");
    return -1;
  }

  void options(int k) {
    for (const OptionField& o : kOptions) {
      const std::optional<int> value = optionOf(o.field);
      if (!value || *value < 0) continue;
      // Each option is taken where the screen, drawn with the options
      // before it, lets it be changed.
      normaliseChannel(data_, k);
      if (!applies(k, o.field)) {
        // What does not apply is off: "nao" asks for nothing else.
        if (*value == 1) error(o.field, tidy(cell(o.field)) + " nao se aplica (" + why(k, o.field) + ")");
        continue;
      }
      layout::setBit(data_.mem, cp::signallingIndex(k, o.half), o.bit, *value);
    }
  }

  // The words of a row whose channel or frequencies failed, so that every
  // error of the row is told.
  // A code is checked against the mode its row names, on a copy of the
  // data memory: the channel itself is not taken.
  void checkWords() {
    const std::optional<int> rxMode = modeOf(F::RxCpMode);
    const std::optional<int> txMode = modeOf(F::TxCpMode);
    for (const auto& [f, d, mode] : {std::tuple{F::RxCpCode, Direction::Rx, rxMode},
                                     std::tuple{F::TxCpCode, Direction::Tx, txMode}}) {
      const std::string t = tidy(cell(f));
      if (emptyOrNd(t)) continue;
      const std::optional<int> value = digits(t);
      if (!value) {
        error(f, t + " nao e um codigo CP");
        continue;
      }
      if (!mode || *mode == 0) continue;
      DataMemory scratch = data_.mem;
      cp::selectCpMode(scratch, 1, d, *mode);
      if (!cp::encodeCpCode(scratch, 1, d, *mode, *value)) codeError(f, t, *mode);
    }
    for (const OptionField& o : kOptions) optionOf(o.field);
  }

  DataSetState data_;
  TableDialect dialect_;
  std::map<std::string, std::size_t> columns_;
  std::size_t width_ = 0;
  const csv::Record* record_ = nullptr;
  std::map<int, int> lineOfChannel_;
  std::vector<std::string> errors_;
  std::size_t errorCount_ = 0;
  int channels_ = 0;
};

}  // namespace

// The dialect whose separator splits the first record into column words.
std::optional<TableDialect> headerDialect(std::string_view line) {
  for (TableDialect d : {TableDialect::Brazilian, TableDialect::English}) {
    const csv::Table t = csv::read(line.substr(0, line.find_first_of("\r\n")), separatorOf(d));
    if (t.records.empty() || t.records[0].cells.size() < 2) continue;
    const auto& cells = t.records[0].cells;
    if (std::any_of(cells.begin(), cells.end(), [](const std::string& c) { return folded(c) == folded(kChannelColumn); }))
      return d;
  }
  return std::nullopt;
}

char separatorOf(TableDialect d) { return d == TableDialect::Brazilian ? ';' : ','; }
char decimalMarkOf(TableDialect d) { return d == TableDialect::Brazilian ? ',' : '.'; }

std::vector<std::string> channelTableColumns() {
  std::vector<std::string> columns{std::string(kChannelColumn)};
  for (ChannelField f : channelValueFields()) columns.emplace_back(describe(f).label);
  return columns;
}

std::string writeChannelTable(const DataSetState& data, TableDialect d) {
  std::string out = csv::writeRecord(channelTableColumns(), separatorOf(d));
  std::vector<std::string> row;
  for (int k : channelsInUse(data)) {
    const ChannelView channel(data, k);
    row.assign(1, std::to_string(k));
    for (ChannelField f : channelValueFields()) {
      const bool frequency = f == F::RxFrequency || f == F::TxFrequency;
      if (frequency && channel.applies(f)) {
        const int base = f == F::RxFrequency ? layout::rxBase(k) : layout::txBase(k);
        row.push_back(withMark(tableFrequency(data, base), d));
      } else {
        row.push_back(shownValue(channel, f));
      }
    }
    csv::appendRecord(out, row, separatorOf(d));
  }
  return out;
}

ChannelTableRead readChannelTable(std::string_view text, const DataSetState& base) {
  const std::optional<TableDialect> dialect = headerDialect(text);
  TableReader reader(base, dialect.value_or(TableDialect::Brazilian));
  csv::Reader records(text, separatorOf(dialect.value_or(TableDialect::Brazilian)), kMaxTableCells);
  if (!records.error().empty()) {
    reader.error(1, "", records.error());
    return std::move(reader).result();
  }
  const auto blank = [](const csv::Record& r) {
    return std::none_of(r.cells.begin(), r.cells.end(), [](const std::string& c) { return !tidy(c).empty(); });
  };
  std::optional<csv::Record> first = records.next();
  const bool firstIsTheFirstLine = first && !blank(*first);
  while (first && blank(*first)) first = records.next();
  if (!first) {
    reader.error(1, "", "arquivo vazio, sem a linha de cabecalho (Canal;Freq RX;Freq TX;...)");
    return std::move(reader).result();
  }
  if (!dialect || !firstIsTheFirstLine) {
    reader.error(first->line, "", "a primeira linha deve ser o cabecalho (Canal;Freq RX;Freq TX;...)");
    return std::move(reader).result();
  }
  if (!reader.header(*first)) return std::move(reader).result();
  while (const std::optional<csv::Record> row = records.next()) reader.row(*row);
  return std::move(reader).result();
}

}  // namespace trp520
