#include "editor/radio_field_renderers.h"

#include <string>
#include <string_view>

#include "console/field_navigator.h"
#include "console/number_format.h"
#include "datamemory/control_tables.h"
#include "datamemory/layout.h"

namespace trp520 {
namespace {

using namespace layout;

constexpr std::size_t kLabelWidth = 23;  // the value starts 23 columns after the label

// Word 8 as the drawing leaves it when it cannot offer a choice.
constexpr Word kRemoteOptionKeys = 81;      // scan key and exclusion key
constexpr Word kTwoChannelOptionKeys = 102; // both keys disabled
constexpr int kForcedRxDelayCode = 4;       // 2.0 seconds

// The "N/D" messages, with the blanks that cover the longest value.
constexpr std::string_view kNdTwoChannels = "N/D para configuracao 2 canais";
constexpr std::string_view kNdEightChannels = "N/D para configuracao 8 canais";
constexpr std::string_view kNdRemoteFor = "N/D para TR 520/510 remoto";
constexpr std::string_view kNdRemoteWith = "N/D com TR 520/510 remoto";
constexpr std::string_view kNdNoScanKey = "N/D sem a tecla de varredura    ";
constexpr std::string_view kNdPriorityCpScan = "N/D para varr priorit CP       ";
constexpr std::string_view kNdNoPriorityChannel = "N/D sem canal prioritario";
constexpr std::string_view kNdWithoutOpenTxScan = "N/D s/ varr canal aberto TX    ";
constexpr std::string_view kNdWithOpenTxScan = "N/D se varr canal aberto TX    ";
constexpr std::string_view kNdNoExclusionKey = "N/D sem a tecla de exclusao   ";

const std::string kYesNoTail(28, ' ');
const std::string kDelayTail(26, ' ');

void writeLabel(Program& p, std::string_view label) {
  std::string text(label);
  text.resize(kLabelWidth, ' ');
  p.out->write(text);
}

void markEditable(Program& p) { p.state.nav.lastKey = nav::kStopMarker; }

// The toggle of a yes/no field acts on the bit as last drawn.
void keepOptionBit(Program& p, int word, int b, int value) {
  p.state.optionBits.value[static_cast<std::size_t>(b)] = value;
  p.state.optionBits.word[static_cast<std::size_t>(b)] = word;
}

// Bit b of `word` into the option-bit table, shown as "sim"/"nao".
void showYesNo(Program& p, int word, int b) {
  const int value = bit(p.state.mem, word, b);
  keepOptionBit(p, word, b, value);
  markEditable(p);
  p.out->write(std::string(value ? "sim" : "nao") + kYesNoTail);
}

// A not-applicable field: its message, and the bit it holds set to the
// only value the radio can use without the field.
void forceBit(Program& p, std::string_view message, int word, int b, int value) {
  setBit(p.state.mem, word, b, value);
  keepOptionBit(p, word, b, value);
  p.out->write(message);
}

bool scanKeyPresent(const RadioWorking& r) { return r.k1 == kKeyScan || r.k2 == kKeyScan; }
// Fields 9, 10, 18 and 19 also accept a code of 0 (a loaded word) as a scan key.
bool noScanKeyAtAll(const RadioWorking& r) { return r.k1 > kKeyScan && r.k2 > kKeyScan; }
bool exclusionKeyPresent(const RadioWorking& r) {
  return r.k1 == kKeyExclusion || r.k2 == kKeyExclusion;
}
bool openChannelTxScan(const DataMemory& m) { return bit(m, kScanBeepOptions, kBitOpenChannelTxScan) == 1; }
bool priorityCpScan(const DataMemory& m) { return bit(m, kScanBeepOptions, kBitPriorityCpScan) == 1; }

std::string keyFunctionName(int code) {
  if (code < 0 || code >= static_cast<int>(tables::kKeyFunctionNames.size())) return "";
  return std::string(tables::kKeyFunctionNames[static_cast<std::size_t>(code)]);
}

// A word 8 with bit 15 set (a damaged file or radio) would give negative
// selectors: read it as an unsigned word, so the high selector is out of
// range and the split makes it 1 like any other out-of-range code.
void keepOptionKeysUnsigned(DataMemory& m) {
  if (m[kOptionKeys] < 0) m[kOptionKeys] = static_cast<Word>(16 + (m[kOptionKeys] & 15));
}

// Both option keys normalised; the second call corrects the high selector
// when the first had to correct the low one.
void splitOptionKeys(Program& p) {
  keepOptionKeysUnsigned(p.state.mem);
  auto [low, high] = splitSelectorPair(p.state.mem, kOptionKeys);
  p.state.radio.k1 = low;
  p.state.radio.k2 = high;
}

std::string priorityText(int channel) {
  if (channel > 99) return "tecla de canal" + std::string(19, ' ');
  if (channel == kNoPriorityChannel) return "nenhum" + std::string(22, ' ');
  return formatFixed(channel, 2, 0) + "   ";
}

std::string delayText(double seconds) { return formatFixed(seconds, 3, 1) + " sec" + kDelayTail; }

void renderTimer(Program& p) {
  writeLabel(p, "Temporizador TX:");
  const int v = get(p.state.mem, kTxTimerCode);
  p.state.radio.timerCode = v;
  markEditable(p);
  if (v == 0) {
    p.out->write("invalido");
    return;
  }
  const double minutes = v == 7 ? 5.0 : v / 2.0;
  p.out->write(formatFixed(minutes, 3, 1) + " min ");
}

void renderOptionKey1(Program& p) {
  auto& s = p.state;
  if (isRemote(s.mem)) {
    s.radio.k1 = kKeyScan;
    s.radio.k2 = kKeyExclusion;
    s.mem[kOptionKeys] = kRemoteOptionKeys;
    writeLabel(p, "Estado tecla P1:");
    showYesNo(p, kRadioOptions, kBitKeyP1);
    return;
  }
  // The key states belong to the remote variant only.
  s.mem[kRadioOptions] = static_cast<Word>(s.mem[kRadioOptions] & 63);
  writeLabel(p, "Tecla opcao 1:");
  if (s.channelCount < 3) {
    s.radio.k1 = s.radio.k2 = kKeyDisabled;
    s.mem[kOptionKeys] = kTwoChannelOptionKeys;
    p.out->write(kNdTwoChannels);
    return;
  }
  splitOptionKeys(p);
  markEditable(p);
  p.out->write(keyFunctionName(s.radio.k1) + "     ");
}

void renderOptionKey2(Program& p) {
  auto& s = p.state;
  if (isRemote(s.mem)) {
    writeLabel(p, "Estado tecla P2:");
    showYesNo(p, kRadioOptions, kBitKeyP2);
    return;
  }
  writeLabel(p, "Tecla opcao 2:");
  if (s.channelCount < 3) {
    p.out->write(kNdTwoChannels);  // field 5 has forced word 8
    return;
  }
  splitOptionKeys(p);
  markEditable(p);
  p.out->write(keyFunctionName(s.radio.k2) + "     ");
}

void renderGroupScan(Program& p) {
  auto& s = p.state;
  writeLabel(p, "Varredura de grupo:");
  if (isRemote(s.mem)) return forceBit(p, kNdRemoteFor, kRadioOptions, kBitGroupScan, 0);
  if (s.channelCount < 3) return forceBit(p, kNdTwoChannels, kRadioOptions, kBitGroupScan, 0);
  if (s.channelCount < 9) return forceBit(p, kNdEightChannels, kRadioOptions, kBitGroupScan, 0);
  if (!scanKeyPresent(s.radio)) return forceBit(p, kNdNoScanKey, kRadioOptions, kBitGroupScan, 0);
  showYesNo(p, kRadioOptions, kBitGroupScan);
}

void renderPriorityCpScan(Program& p) {
  writeLabel(p, "Varr priorit CP:");
  if (!scanKeyPresent(p.state.radio))
    return forceBit(p, kNdNoScanKey, kScanBeepOptions, kBitPriorityCpScan, 0);
  showYesNo(p, kScanBeepOptions, kBitPriorityCpScan);
}

void renderPriority1(Program& p) {
  auto& s = p.state;
  writeLabel(p, "1o. canal priorit:");
  if (noScanKeyAtAll(s.radio)) {
    s.mem[kPriority1] = kPriorityChannelKey;
    s.radio.p1 = kPriorityChannelKey;
    s.radio.p2 = kNoPriorityChannel;
    p.out->write(kNdNoScanKey);
    return;
  }
  if (priorityCpScan(s.mem)) {
    s.mem[kPriority1] = kNoPriorityChannel;
    s.radio.p1 = kNoPriorityChannel;
    p.out->write(kNdPriorityCpScan);
    return;
  }
  s.radio.p1 = s.mem[kPriority1];
  markEditable(p);
  p.out->write(priorityText(s.radio.p1));
}

void renderPriority2(Program& p) {
  auto& s = p.state;
  writeLabel(p, "2o. canal priorit:");
  if (noScanKeyAtAll(s.radio)) {
    s.mem[kPriority2] = kNoPriorityChannel;
    s.radio.p1 = kPriorityChannelKey;
    s.radio.p2 = kNoPriorityChannel;
    p.out->write(kNdNoScanKey);
    return;
  }
  s.radio.p2 = s.mem[kPriority2];
  markEditable(p);
  p.out->write(priorityText(s.radio.p2));
}

void renderKeyBeep(Program& p) {
  writeLabel(p, "Bip tecla:");
  showYesNo(p, kScanBeepOptions, kBitKeyBeep);
}

void renderPriorityBeep(Program& p) {
  const auto& r = p.state.radio;
  writeLabel(p, "Bip prioridade:");
  if (r.p1 == kNoPriorityChannel && r.p2 == kNoPriorityChannel)
    return forceBit(p, kNdNoPriorityChannel, kScanBeepOptions, kBitPriorityBeep, 1);
  if (!scanKeyPresent(r)) return forceBit(p, kNdNoScanKey, kScanBeepOptions, kBitPriorityBeep, 1);
  showYesNo(p, kScanBeepOptions, kBitPriorityBeep);
}

void renderOpenChannelTxScan(Program& p) {
  writeLabel(p, "Varr canal aberto TX:");
  if (!scanKeyPresent(p.state.radio))
    return forceBit(p, kNdNoScanKey, kScanBeepOptions, kBitOpenChannelTxScan, 0);
  showYesNo(p, kScanBeepOptions, kBitOpenChannelTxScan);
}

void renderApfBeep(Program& p) {
  auto& s = p.state;
  writeLabel(p, "Bip APF:");
  if (isRemote(s.mem)) return forceBit(p, kNdRemoteWith, kRadioOptions, kBitApfBeep, 1);
  if (!scanKeyPresent(s.radio)) return forceBit(p, kNdNoScanKey, kRadioOptions, kBitApfBeep, 1);
  if (!openChannelTxScan(s.mem))
    return forceBit(p, kNdWithoutOpenTxScan, kRadioOptions, kBitApfBeep, 1);
  showYesNo(p, kRadioOptions, kBitApfBeep);
}

void renderTxSelected(Program& p) {
  auto& s = p.state;
  writeLabel(p, "TX canal selec:");
  if (!scanKeyPresent(s.radio)) return forceBit(p, kNdNoScanKey, kScanBeepOptions, kBitTxSelected, 0);
  if (openChannelTxScan(s.mem))
    return forceBit(p, kNdWithOpenTxScan, kScanBeepOptions, kBitTxSelected, 0);
  showYesNo(p, kScanBeepOptions, kBitTxSelected);
}

void renderStopScanMic(Program& p) {
  auto& s = p.state;
  writeLabel(p, "Parar varr Mic/FG:");
  if (!scanKeyPresent(s.radio)) return forceBit(p, kNdNoScanKey, kScanBeepOptions, kBitStopScanMic, 1);
  if (openChannelTxScan(s.mem))
    return forceBit(p, kNdWithOpenTxScan, kScanBeepOptions, kBitStopScanMic, 0);
  showYesNo(p, kScanBeepOptions, kBitStopScanMic);
}

void renderStoreExclusion(Program& p) {
  writeLabel(p, "Gravar excl canal:");
  if (!exclusionKeyPresent(p.state.radio))
    return forceBit(p, kNdNoExclusionKey, kScanBeepOptions, kBitStoreExclusion, 0);
  showYesNo(p, kScanBeepOptions, kBitStoreExclusion);
}

void renderReturnAfterRx(Program& p) {
  auto& s = p.state;
  writeLabel(p, "Ret varr apos RX:");
  if (noScanKeyAtAll(s.radio)) {
    set(s.mem, kRxDelayCode, kForcedRxDelayCode);
    s.radio.delayCode = kForcedRxDelayCode;
    p.out->write(kNdNoScanKey);
    return;
  }
  const int t = get(s.mem, kRxDelayCode);
  s.radio.delayCode = t;
  markEditable(p);
  p.out->write(delayText(t == 7 ? 4.0 : t / 2.0));
}

void renderReturnAfterTx(Program& p) {
  auto& s = p.state;
  writeLabel(p, "Ret varr apos TX:");
  if (noScanKeyAtAll(s.radio))
    return forceBit(p, kNdNoScanKey, kScanBeepOptions, kBitReturnAfterTx, 1);
  const int value = bit(s.mem, kScanBeepOptions, kBitReturnAfterTx);
  keepOptionBit(p, kScanBeepOptions, kBitReturnAfterTx, value);
  markEditable(p);
  p.out->write(delayText(value ? 5.0 : 0.0));
}

}  // namespace

void renderRadioField(Program& p, int field) {
  switch (field) {
    case 3: renderTimer(p); break;
    case 4: p.state.mem[kTxDisableTimer] = 0; break;  // the TX disable timer is not offered
    case 5: renderOptionKey1(p); break;
    case 6: renderOptionKey2(p); break;
    case 7: renderGroupScan(p); break;
    case 8: renderPriorityCpScan(p); break;
    case 9: renderPriority1(p); break;
    case 10: renderPriority2(p); break;
    case 11: renderKeyBeep(p); break;
    case 12: renderPriorityBeep(p); break;
    case 13: renderOpenChannelTxScan(p); break;
    case 14: renderApfBeep(p); break;
    case 15: renderTxSelected(p); break;
    case 16: renderStopScanMic(p); break;
    case 17: renderStoreExclusion(p); break;
    case 18: renderReturnAfterRx(p); break;
    case 19: renderReturnAfterTx(p); break;
    default: return;
  }
  // Row 24 must not scroll the screen.
  if (field != kLastRadioField) p.out->endLine();
}

}  // namespace trp520
