#include "dataset/channel_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "codec/cp437.h"
#include "datamemory/csv.h"
#include "datamemory/layout.h"
#include "dataset/channel_fields.h"
#include "dataset/cp_signalling.h"
#include "dataset/field_descriptions.h"
#include "dataset/field_model.h"
#include "dataset/frequency_refusals.h"
#include "dataset/number_reading.h"
#include "dataset/screen_words.h"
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

std::string tidy(std::string_view text) { return tidyWords(text); }

std::string folded(std::string_view text) { return foldedWords(text); }

bool emptyOrNd(std::string_view cell) {
  const std::string f = folded(cell);
  return f.empty() || f == "n/d";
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

// One table being read: its dialect, its columns, the image being built
// and the problems found.
class TableReader {
 public:
  TableReader(const DataSetState& base, TableDialect d) : data_(base), dialect_(d) {}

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
    // A table of every column is the whole list of channels; one of some
    // columns changes the channels it lists and keeps the rest of the base.
    for (const std::string& c : channelTableColumns()) partial_ = partial_ || !columns_.count(c);
    if (!partial_) {
      const std::string comment = layout::comment(data_.mem);
      clearDataMemory(data_.mem);
      layout::setComment(data_.mem, comment);
    }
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
    // The channel as its screen shows it before anything is typed.
    if (partial_) normaliseChannel(data_, *k);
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
  // Whether the row leaves a field as the channel holds it: a table of
  // some columns, without its column or with an empty cell (or "N/D").
  bool kept(ChannelField f) const {
    if (!partial_) return false;
    const auto it = columns_.find(std::string(describe(f).label));
    return it == columns_.end() || emptyOrNd(record_->cells[it->second]);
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
    if (r.refusal == FrequencyRefusal::None) return true;
    error(f, tidy(cell(f)) + frequencyRefusalText(r.refusal, data_.referenceGroup, decimalMarkOf(dialect_)));
    return false;
  }

  // The frequencies, as the channel screen's entries store them; false
  // when the channel cannot be in use.
  bool frequencies(int k) {
    if (kept(F::RxFrequency) && !layout::channelInUse(data_.mem, k) ) {
      error(kChannelColumn, tidy(cell(kChannelColumn)) + ": canal fora de uso no arquivo base, falta a frequencia RX");
      return false;
    }
    const std::optional<double> rx = kept(F::RxFrequency) ? std::optional<double>(1) : frequency(F::RxFrequency);
    const std::optional<double> tx = kept(F::TxFrequency) ? std::optional<double>(0) : frequency(F::TxFrequency);
    if (!rx) return false;
    if (*rx == 0) {
      error(F::RxFrequency, "falta a frequencia RX (um canal em uso tem Freq RX)");
      return false;
    }
    const bool rxTaken = kept(F::RxFrequency) || encode(F::RxFrequency, layout::rxBase(k), *rx);
    const bool txTaken = kept(F::TxFrequency) || (tx && (*tx == 0 || encode(F::TxFrequency, layout::txBase(k), *tx)));
    return rxTaken && txTaken;
  }

  // The mode a cell names; nothing, with its error, for a word that names none.
  std::optional<int> modeOf(ChannelField f) {
    if (emptyOrNd(cell(f))) return 0;
    if (const std::optional<int> mode = cp::cpModeNamed(cell(f))) return mode;
    error(f, tidy(cell(f)) + " nao e um modo CP (" + cp::cpModeWordList() + ")");
    return std::nullopt;
  }

  // The CP modes, changed where the cell asks for another; false for a
  // direction whose cell names no mode.
  std::array<bool, 2> modes(int k) {
    std::array<bool, 2> taken{};
    normaliseChannel(data_, k);
    std::size_t i = 0;
    for (const auto& [f, d] : {std::pair{F::RxCpMode, Direction::Rx}, std::pair{F::TxCpMode, Direction::Tx}}) {
      bool& ok = taken[i++];
      if (kept(f)) {
        ok = true;
        continue;
      }
      const std::optional<int> mode = modeOf(f);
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
      if (!modesTaken[i++] || kept(f)) continue;  // its mode's word is in error already, or kept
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
      if (kept(o.field)) continue;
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
    const std::optional<int> rxMode = kept(F::RxCpMode) ? std::optional<int>(0) : modeOf(F::RxCpMode);
    const std::optional<int> txMode = kept(F::TxCpMode) ? std::optional<int>(0) : modeOf(F::TxCpMode);
    for (const auto& [f, d, mode] : {std::tuple{F::RxCpCode, Direction::Rx, rxMode},
                                     std::tuple{F::TxCpCode, Direction::Tx, txMode}}) {
      if (kept(f)) continue;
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
    for (const OptionField& o : kOptions)
      if (!kept(o.field)) optionOf(o.field);
  }

  DataSetState data_;
  TableDialect dialect_;
  std::map<std::string, std::size_t> columns_;
  std::size_t width_ = 0;
  bool partial_ = false;  // the table has only some of the columns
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
