/*
 * Compares two data sets by the texts they show, not by their raw words, and lists the differences
 * as before and after. The list runs from radio-wide values and parameters through the channels in
 * ascending number to the comment. Channel 0 marks an entry that belongs to no channel, and
 * differenceLine relies on that when it turns an entry into text.
 */
#include "editor/data_set_comparison.h"

#include <algorithm>
#include <map>

#include "codec/cp437.h"

namespace trp520 {
namespace {

using F = ChannelField;

// The CP setting of one direction as one value: its mode and code, or
// "nenhum" for no CP mode.
std::string cpSetting(const ShownChannel& c, ChannelField mode, ChannelField code) {
  const std::string& m = c.field(mode).text;
  // The code is left out when there is no mode, so a code text beside "----" cannot count as a
  // difference.
  if (m == "----") return "nenhum";
  const std::string& k = c.field(code).text;
  return m.empty() ? k : m + " " + k;
}

void compareChannel(const ShownChannel& a, const ShownChannel& b, std::vector<Difference>& out) {
  auto add = [&](std::string field, const std::string& x, const std::string& y) {
    if (x != y) out.push_back({a.number, std::move(field), x, y});
  };
  auto value = [&](ChannelField f) {
    const ShownValue& x = a.field(f);
    const ShownValue& y = b.field(f);
    // A field that applies on one side only is skipped, since its text on the other side is no
    // setting to compare with.
    if (x.applies() && y.applies()) add(x.label, x.text, y.text);
  };
  auto cp = [&](const char* field, ChannelField mode, ChannelField code) {
    // Without a frequency on that side in either data set, the frequency
    // says it all.
    if (!a.field(mode).applies() || !b.field(mode).applies()) return;
    add(field, cpSetting(a, mode, code), cpSetting(b, mode, code));
  };
  value(F::RxFrequency);
  value(F::TxFrequency);
  cp("CP RX", F::RxCpMode, F::RxCpCode);
  cp("CP TX", F::TxCpMode, F::TxCpCode);
  for (ChannelField f : {F::BurstReverse, F::ScanExclusion, F::TxDo, F::TxHcp, F::MonitorDisable, F::ExternalAlarm})
    value(f);
}

std::string quotedComment(const std::string& cells) {
  // Only trailing blanks go. An all-blank comment gives npos, which must become length 0, so the
  // result is a bare pair of quotes.
  const std::size_t end = cells.find_last_not_of(' ');
  return "\"" + cp437::toUtf8(cells.substr(0, end == std::string::npos ? 0 : end + 1)) + "\"";
}

// How a data set holds a channel it does not have in use within its
// configuration.
std::string absent(const ShownDataSet& s, int k) {
  const auto& beyond = s.channelsBeyondConfiguration;
  return std::find(beyond.begin(), beyond.end(), k) != beyond.end() ? "fora da configuracao" : "vazio";
}

}  // namespace

std::vector<Difference> compareDataSets(const ShownDataSet& a, const ShownDataSet& b) {
  std::vector<Difference> out;
  // Values are paired by position; the shorter list sets the limit, which keeps both indexes in
  // range.
  for (std::size_t i = 0; i < std::min(a.radioWide.size(), b.radioWide.size()); ++i)
    if (a.radioWide[i].text != b.radioWide[i].text)
      out.push_back({0, a.radioWide[i].label, a.radioWide[i].text, b.radioWide[i].text});

  for (std::size_t i = 0; i < std::min(a.radioParameters.size(), b.radioParameters.size()); ++i) {
    const ShownValue& x = a.radioParameters[i];
    const ShownValue& y = b.radioParameters[i];
    if (!x.applies() || !y.applies() || x.text == y.text) continue;
    // The remote radio's key states stand where the option keys are.
    out.push_back({0, x.label == y.label ? x.label : x.label + " / " + y.label, x.text, y.text});
  }

  // The map joins the channels of both sides in ascending order. A channel missing on one side
  // keeps a null pointer there, and no entry has two. The pointers refer into a and b, so neither
  // may change during the loop.
  std::map<int, std::pair<const ShownChannel*, const ShownChannel*>> channels;
  for (const ShownChannel& c : a.channels) channels[c.number].first = &c;
  for (const ShownChannel& c : b.channels) channels[c.number].second = &c;
  for (const auto& [k, pair] : channels) {
    const auto [x, y] = pair;
    if (x && y) {
      compareChannel(*x, *y, out);
    } else {
      // The empty field name says that the whole channel differs, for example "canal 7: em uso ->
      // vazio".
      out.push_back({k, "", x ? "em uso" : absent(a, k), y ? "em uso" : absent(b, k)});
    }
  }

  if (a.comment != b.comment) out.push_back({0, "comentario", quotedComment(a.comment), quotedComment(b.comment)});
  return out;
}

std::vector<Difference> compareDataMemories(const DataMemory& a, const DataMemory& b) {
  return compareDataSets(showDataSet(dataSetOf(a)), showDataSet(dataSetOf(b)));
}

// With a channel, the field is followed by a blank instead of a colon: "canal 7: CP RX nenhum ->
// ...".
std::string differenceLine(const Difference& d) {
  const std::string change = d.before + " -> " + d.after;
  if (d.channel == 0) return d.field + ": " + change;
  return "canal " + std::to_string(d.channel) + ": " + (d.field.empty() ? "" : d.field + " ") + change;
}

}  // namespace trp520
