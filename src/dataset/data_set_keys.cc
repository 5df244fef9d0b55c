#include "dataset/data_set_keys.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "codec/cp437.h"
#include "datamemory/layout.h"
#include "dataset/control_fields.h"
#include "dataset/table_frequency.h"

namespace trp520 {
namespace {

constexpr std::string_view kChannelPrefix = "canal.";

bool hasKey(RadioField f) { return f != RadioField::TxDisableTimer; }

// The keys that are not a channel's, in the text form's order.
std::vector<DataField> dataSetWideFields() {
  std::vector<DataField> out{HeaderField::Date, HeaderField::Time};
  for (ControlField c : controlFields()) out.emplace_back(c);
  for (RadioField r : radioFields())
    if (hasKey(r)) out.emplace_back(r);
  out.emplace_back(HeaderField::Comment);
  return out;
}

// "canal.7.freq_rx" -> 7 and "freq_rx", "canal.7" -> 7 and ""; nothing
// for a key of no channel.
struct ChannelKey {
  int channel;
  std::string_view field;
};
std::optional<ChannelKey> splitChannelKey(std::string_view key) {
  if (!key.starts_with(kChannelPrefix)) return std::nullopt;
  key.remove_prefix(kChannelPrefix.size());
  std::size_t dot = key.find('.');
  if (dot == std::string_view::npos) dot = key.size();
  if (dot == 0 || dot > 2 || key[0] == '0') return std::nullopt;
  int k = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + dot, k);
  if (ec != std::errc() || end != key.data() + dot) return std::nullopt;
  if (k < layout::kFirstChannel || k > layout::kLastChannel) return std::nullopt;
  return ChannelKey{k, dot == key.size() ? std::string_view() : key.substr(dot + 1)};
}

// Edits (insert, delete, replace, swap of two neighbours) from a to b,
// both at most kLongestCompared characters: three rows on the stack. Past
// `bound` the count stops: anything above it is bound + 1.
constexpr std::size_t kLongestCompared = 40;
std::size_t editDistance(std::string_view a, std::string_view b, std::size_t bound) {
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > bound) return bound + 1;
  using Row = std::array<std::size_t, kLongestCompared + 1>;
  Row before{}, previous{}, current{};
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t least = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) current[j] = std::min(current[j], before[j - 2] + 1);
      least = std::min(least, current[j]);
    }
    if (least > bound) return bound + 1;
    before = previous;
    previous = current;
  }
  return std::min(previous[b.size()], bound + 1);
}

// Appends the key of `f` (keyOf) to `out`.
void appendKey(std::string& out, const DataField& f) {
  if (const auto* c = std::get_if<ChannelFieldOf>(&f)) {
    out += kChannelPrefix;
    out += std::to_string(c->channel);
    out += '.';
    out += describe(c->field).key;
    return;
  }
  out += describe(f).key;
}

std::string quotedComment(const DataSetState& d) {
  std::string cells = headerFieldText(d, HeaderField::Comment);
  cells.erase(cells.find_last_not_of(' ') + 1);
  return "\"" + cp437::toUtf8(cells) + "\"";
}

}  // namespace

std::string keyOf(const DataField& f) {
  std::string key;
  appendKey(key, f);
  return key;
}

KeyLookup lookUpKey(const DataSetState& d, std::string_view key) {
  KeyLookup found;
  if (const std::optional<ChannelKey> ck = splitChannelKey(key)) {
    if (ck->field.empty() && key.back() != '.') {
      found.outcome = ck->channel > d.channelCount ? KeyLookup::Outcome::BeyondConfiguration : KeyLookup::Outcome::Channel;
      found.channel = ck->channel;
      return found;
    }
    for (ChannelField f : channelValueFields()) {
      if (describe(f).key != ck->field) continue;
      if (ck->channel > d.channelCount) {
        found.outcome = KeyLookup::Outcome::BeyondConfiguration;
        found.channel = ck->channel;
        return found;
      }
      found.outcome = KeyLookup::Outcome::Field;
      found.field = ChannelFieldOf{ck->channel, f};
      return found;
    }
    return found;
  }
  for (const DataField& f : dataSetWideFields()) {
    if (describe(f).key == key) {
      found.outcome = KeyLookup::Outcome::Field;
      found.field = f;
      return found;
    }
  }
  return found;
}

std::string keyProblem(const DataSetState& d, std::string_view key, const KeyLookup& lookup) {
  if (lookup.outcome == KeyLookup::Outcome::BeyondConfiguration)
    return "canal " + std::to_string(lookup.channel) + " alem da configuracao de " + std::to_string(d.channelCount) +
           " canais";
  if (lookup.outcome == KeyLookup::Outcome::Channel) {
    const std::string k = std::string(kChannelPrefix) + std::to_string(lookup.channel) + ".";
    return "um canal, nao um campo (" + k + "freq_rx, " + k + "modo_cp_rx, ...)";
  }
  std::string list;
  for (const std::string& k : nearestKeys(d, key, 3)) list += (list.empty() ? "" : ", ") + k;
  return "chave desconhecida (as mais proximas: " + list + ")";
}

std::vector<std::string> nearestKeys(const DataSetState& d, std::string_view key, std::size_t count) {
  // The data set's own keys, and those of one channel: the one the key
  // names by its number, if the configuration has it, else channel 1.
  int channel = layout::kFirstChannel;
  if (key.starts_with(kChannelPrefix)) {
    const std::string_view rest = key.substr(kChannelPrefix.size());
    int k = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), k);
    if (ec == std::errc() && end != rest.data() && k >= layout::kFirstChannel && k <= d.channelCount) channel = k;
  }
  std::vector<std::string> keys;
  for (const DataField& f : dataSetWideFields()) keys.push_back(keyOf(f));
  for (ChannelField f : channelValueFields()) keys.push_back(keyOf(ChannelFieldOf{channel, f}));
  return nearestKeys(keys, key, count);
}

std::vector<std::string> nearestKeys(const std::vector<std::string>& keys, std::string_view key, std::size_t count) {
  // A key longer than any of the program's is compared by its start only:
  // the answer is the same, and a long text costs nothing.
  key = key.substr(0, kLongestCompared);
  // The `count` nearest so far (distance, index), nearest first, earlier
  // keys first among equals: a key must come nearer than the last of them.
  std::vector<std::pair<std::size_t, std::size_t>> ranked;
  for (std::size_t i = 0; i < keys.size() && count > 0; ++i) {
    const bool full = ranked.size() == count;
    if (full && ranked.back().first == 0) break;
    const std::size_t bound = full ? ranked.back().first - 1 : kLongestCompared;
    const std::size_t d = editDistance(key, std::string_view(keys[i]).substr(0, kLongestCompared), bound);
    if (d > bound) continue;
    if (full) ranked.pop_back();
    ranked.insert(std::upper_bound(ranked.begin(), ranked.end(), std::pair{d, i}), {d, i});
  }
  // The nearest always; the others only while they are near at all.
  const std::size_t near = std::max<std::size_t>(3, key.size() / 3);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < ranked.size() && i < count && (i == 0 || ranked[i].first <= near); ++i)
    out.push_back(keys[ranked[i].second]);
  return out;
}

std::string keyValue(const DataSetState& d, const DataField& f) {
  if (const auto* c = std::get_if<ChannelFieldOf>(&f)) return keyValue(ChannelView(d, c->channel), c->field);
  if (std::get_if<HeaderField>(&f) && std::get<HeaderField>(f) == HeaderField::Comment) return quotedComment(d);
  const FieldState state = fieldState(d, f);
  if (!state.offered || !state.applies) return "N/D";
  return shownValue(d, f);
}

std::string keyValue(const ChannelView& channel, ChannelField f) {
  // Every field of a channel is offered.
  if (!channel.applies(f)) return "N/D";
  if (f == ChannelField::RxFrequency) return tableFrequency(channel.dataSet(), layout::rxBase(channel.channel()));
  if (f == ChannelField::TxFrequency) return tableFrequency(channel.dataSet(), layout::txBase(channel.channel()));
  return shownValue(channel, f);
}

std::string keyLine(const DataSetState& d, const DataField& f) {
  std::string line;
  KeyLines(d).append(line, f);
  return line;
}

void KeyLines::append(std::string& out, const DataField& f) {
  appendKey(out, f);
  out += " = ";
  if (const auto* c = std::get_if<ChannelFieldOf>(&f)) {
    if (!channel_ || channel_->channel() != c->channel) channel_.emplace(d_, c->channel);
    out += keyValue(*channel_, c->field);
    return;
  }
  out += keyValue(d_, f);
}

}  // namespace trp520
