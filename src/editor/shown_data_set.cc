/*
 * Runs the editor's field renderers against an output device that only collects text, then cuts
 * that text into label and value pairs in tidy UTF-8. showDataSet does so on its own copy of the
 * data set: radio-wide values first, then the radio parameters, then the channels in use. The
 * renderers share that copy and one EditorWork, so what an earlier one forces is in place for the
 * later ones.
 */
#include "editor/shown_data_set.h"

#include <cstdint>
#include <string>
#include <utility>

#include "codec/cp437.h"
#include "codec/utf8.h"
#include "console/number_format.h"
#include "console/output_device.h"
#include "datamemory/layout.h"
#include "editor/channel_renderers.h"
#include "editor/loaded_data_set.h"
#include "editor/radio_field_renderers.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

// The value fields' words, RX frequency first.
constexpr std::array<std::string_view, kChannelValueFields> kChannelLabels = {
    "Freq RX",      "Freq TX",     "Modo CP RX",      "Codigo CP RX",       "Modo CP TX",     "Codigo CP TX",
    "Brst rev TX",  "Excl canal varr", "TX D/O",     "TX H/CP",            "Des monitor Mic/FG", "Alarme Externo"};

// RxFrequency gives 0, so the labels and ShownChannel::fields share one order. A field numbered
// below it would wrap to a huge index.
constexpr std::size_t indexOf(ChannelField f) {
  return static_cast<std::size_t>(fieldNumber(f) - fieldNumber(ChannelField::RxFrequency));
}

// The radio parameters renderers write their label padded to this width.
constexpr std::size_t kRadioLabelWidth = 23;

// What a renderer writes, in the screen's forms.
class Capture final : public OutputDevice {
 public:
  void write(std::string_view text) override { text_ += text; }
  void endLine() override { text_ += ' '; }
  // The column is dropped and one blank stands for the jump: "ab" then "cd" further along reads
  // "ab cd", not "abcd". tidy squeezes the surplus.
  void writeAtColumn(int, std::string_view text) override {
    text_ += ' ';
    text_ += text;
  }
  bool isPrinter() const override { return false; }
  // What was written since the last take.
  std::string take() { return std::exchange(text_, {}); }

 private:
  std::string text_;
};

// Blanks trimmed, runs of blanks as one, in UTF-8 (in one pass: every
// field of every channel of a command's data sets goes through here).
std::string tidy(std::string_view cells) {
  std::string out;
  out.reserve(cells.size());
  bool blank = false;
  for (char c : cells) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    // A blank is written only once something follows it, which drops trailing ones; the empty
    // check drops leading ones. "  N/D   sem " gives "N/D sem".
    if (blank && !out.empty()) out += ' ';
    blank = false;
    if (const auto code = static_cast<std::uint8_t>(c); code >= 32 && code < 127)
      out += c;
    else
      utf8::append(out, cp437::toUnicode(code));
  }
  return out;
}

std::string withoutColon(std::string label) {
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label;
}

std::vector<ShownValue> radioWide(const DataSetState& data) {
  const ControlValues& cv = data.control;
  const bool remote = layout::isRemote(data.mem);
  return {
      {"Radio", remote ? "TR 520/510 remoto" : "TR 520/510"},
      {"Configuracao", std::to_string(data.channelCount) + " canais"},
      {"Oscilador de Referencia", tidy(formatPlain(cv.oscillatorFrequency))},
      {"Pre-scaler", tidy(formatPlain(cv.prescalerModulus))},
      {"FI do Receptor", tidy(formatPlain(cv.receiverIf))},
      {"Multiplicador do VCO", tidy(formatPlain(layout::get(data.mem, layout::kVcoMultiplier)))},
  };
}

}  // namespace

const ShownValue& ShownChannel::field(ChannelField f) const { return fields[indexOf(f)]; }

std::string_view channelFieldLabel(ChannelField f) { return kChannelLabels[indexOf(f)]; }

ShownChannel drawChannel(DataSetState& data, EditorWork& work, int k) {
  Capture out;
  const FieldRendering f{data, work, out};
  // k reaches the renderers through work alone, so it must be set before they run.
  work.channel.currentChannel = k;
  ShownChannel channel;
  channel.number = k;
  ChannelField current = ChannelField::RxFrequency;
  // Called as a field begins, so the text taken belongs to the field before it. At RxFrequency
  // that is whatever came ahead of the value fields, and it is thrown away.
  auto keep = [&](ChannelField next) {
    const std::string text = out.take();
    if (next != ChannelField::RxFrequency) channel.fields[indexOf(current)] = {std::string(channelFieldLabel(current)), tidy(text)};
    current = next;
  };
  renderChannelFields(f, keep);
  // No further call closes the last field, so its text is stored here.
  channel.fields[indexOf(current)] = {std::string(channelFieldLabel(current)), tidy(out.take())};
  return channel;
}

ShownDataSet showDataSet(const DataSetState& original) {
  DataSetState data = original;
  EditorWork work;
  Capture out;
  const FieldRendering f{data, work, out};
  ShownDataSet shown;
  shown.radioWide = radioWide(data);

  // Field 4 (the transmit disable timer) shows nothing.
  for (int field = kFirstRadioField; field <= kLastRadioField; ++field) {
    renderRadioField(f, field);
    const std::string text = out.take();
    // Nothing past the label's width means no value to list. A text of 26 characters splits into
    // 23 of label and 3 of value.
    if (text.size() <= kRadioLabelWidth) continue;
    shown.radioParameters.push_back({withoutColon(tidy(std::string_view(text).substr(0, kRadioLabelWidth))),
                                     tidy(std::string_view(text).substr(kRadioLabelWidth))});
  }

  shown.channels.reserve(static_cast<std::size_t>(data.channelCount));
  for (int k = layout::kFirstChannel; k <= layout::kLastChannel; ++k) {
    // In use as the listing counts it: the receive words hold a frequency.
    if (decodeFrequency(data.mem, data.control, layout::rxBase(k)) == 0) continue;
    // With a count of 16, a channel 17 holding a frequency is noted by number only; it is not
    // drawn, so nothing in it is forced.
    if (k > data.channelCount) {
      shown.channelsBeyondConfiguration.push_back(k);
      continue;
    }
    ShownChannel channel = drawChannel(data, work, k);
    shown.channels.push_back(std::move(channel));
  }
  shown.comment = layout::comment(data.mem);
  return shown;
}

// Works on a local image, leaving m untouched; the count comes first because takeLoadedData needs
// it.
DataSetState dataSetOf(const DataMemory& m) {
  DataMemory image = m;
  const int count = deriveChannelCount(image);
  DataSetState data;
  takeLoadedData(data, image, count, "", "");
  return data;
}

}  // namespace trp520
