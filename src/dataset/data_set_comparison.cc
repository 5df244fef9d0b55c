#include "dataset/data_set_comparison.h"

#include <algorithm>
#include <set>

#include "codec/cp437.h"
#include "dataset/channel_fields.h"
#include "dataset/control_fields.h"
#include "dataset/field_model.h"
#include "dataset/loading.h"
#include "dataset/radio_fields.h"

namespace trp520 {
namespace {

using F = ChannelField;

// The radio and the control data a loaded data set can differ in. The
// reference frequencies follow from the band, so from the prescaler.
constexpr ControlField kComparedControlData[] = {ControlField::Radio,      ControlField::Configuration,
                                                 ControlField::ReferenceOscillator, ControlField::Prescaler,
                                                 ControlField::ReceiverIf, ControlField::VcoMultiplier};

bool applies(const DataSetState& d, const DataField& f) { return fieldState(d, f).applies; }

// The CP setting of one direction as one value: its mode and code, or
// "nenhum" for no CP mode.
std::string cpSetting(const ChannelView& channel, ChannelField mode, ChannelField code) {
  const std::string m = shownValue(channel, mode);
  if (m == "----") return "nenhum";
  const std::string c = shownValue(channel, code);
  return m.empty() ? c : m + " " + c;
}

void compareChannel(const DataSetState& a, const DataSetState& b, int k, std::vector<Difference>& out) {
  const ChannelView x(a, k), y(b, k);
  auto add = [&](std::string field, const std::string& before, const std::string& after) {
    if (before != after) out.push_back({k, std::move(field), before, after});
  };
  auto value = [&](ChannelField f) {
    if (x.applies(f) && y.applies(f)) add(std::string(describe(f).label), shownValue(x, f), shownValue(y, f));
  };
  auto cp = [&](const char* name, ChannelField mode, ChannelField code) {
    // Without a frequency on that side in either data set, the frequency
    // says it all.
    if (!x.applies(mode) || !y.applies(mode)) return;
    add(name, cpSetting(x, mode, code), cpSetting(y, mode, code));
  };
  value(F::RxFrequency);
  value(F::TxFrequency);
  cp("CP RX", F::RxCpMode, F::RxCpCode);
  cp("CP TX", F::TxCpMode, F::TxCpCode);
  for (ChannelField f : {F::BurstReverse, F::ScanExclusion, F::TxDo, F::TxHcp, F::MonitorDisable, F::ExternalAlarm})
    value(f);
}

std::string quotedComment(const std::string& cells) {
  const std::size_t end = cells.find_last_not_of(' ');
  return "\"" + cp437::toUtf8(cells.substr(0, end == std::string::npos ? 0 : end + 1)) + "\"";
}

// How a data set holds a channel it does not have in use within its
// configuration, given the channels it holds beyond it.
std::string absent(const std::vector<int>& beyond, int k) {
  return std::find(beyond.begin(), beyond.end(), k) != beyond.end() ? "fora da configuracao" : "vazio";
}

}  // namespace

std::vector<Difference> compareDataSets(const DataSetState& a, const DataSetState& b) {
  std::vector<Difference> out;
  for (ControlField f : kComparedControlData) {
    const std::string x = shownValue(a, f), y = shownValue(b, f);
    if (x != y) out.push_back({0, std::string(describe(f).label), x, y});
  }

  // Row by row: the remote radio's key states stand where the option keys are.
  for (int n = kFirstRadioField; n <= kLastRadioField; ++n) {
    const RadioField x = radioFieldAt(a, n), y = radioFieldAt(b, n);
    if (x == RadioField::TxDisableTimer) continue;  // shows nothing
    if (!applies(a, x) || !applies(b, y)) continue;
    const std::string before = shownValue(a, x), after = shownValue(b, y);
    if (before == after) continue;
    const std::string labelX(describe(x).label), labelY(describe(y).label);
    out.push_back({0, labelX == labelY ? labelX : labelX + " / " + labelY, before, after});
  }

  const std::vector<int> inA = channelsInUse(a), inB = channelsInUse(b);
  const std::vector<int> beyondA = channelsBeyondConfiguration(a), beyondB = channelsBeyondConfiguration(b);
  std::set<int> channels(inA.begin(), inA.end());
  channels.insert(inB.begin(), inB.end());
  for (int k : channels) {
    const bool x = std::find(inA.begin(), inA.end(), k) != inA.end();
    const bool y = std::find(inB.begin(), inB.end(), k) != inB.end();
    if (x && y) {
      compareChannel(a, b, k, out);
    } else {
      out.push_back({k, "", x ? "em uso" : absent(beyondA, k), y ? "em uso" : absent(beyondB, k)});
    }
  }

  const std::string commentA = headerFieldText(a, HeaderField::Comment);
  const std::string commentB = headerFieldText(b, HeaderField::Comment);
  if (commentA != commentB) out.push_back({0, "comentario", quotedComment(commentA), quotedComment(commentB)});
  return out;
}

std::vector<Difference> compareDataMemories(const DataMemory& a, const DataMemory& b) {
  return compareDataSets(dataSetOf(a), dataSetOf(b));
}

std::string differenceLine(const Difference& d) {
  const std::string change = d.before + " -> " + d.after;
  if (d.channel == 0) return d.field + ": " + change;
  return "canal " + std::to_string(d.channel) + ": " + (d.field.empty() ? "" : d.field + " ") + change;
}

}  // namespace trp520
