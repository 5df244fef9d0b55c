#include "editor/radio_field_renderers.h"

#include <string>
#include <string_view>

#include "console/field_navigator.h"
#include "dataset/number_format.h"
#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "datamemory/selector_pair.h"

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

void writeLabel(const FieldRendering& f, std::string_view label) {
  std::string text(label);
  text.resize(kLabelWidth, ' ');
  f.out.write(text);
}

void markEditable(const FieldRendering& f) { f.work.nav.lastKey = NavKey::Stop; }

// The toggle of a yes/no field acts on the bit as last drawn.
void keepOptionBit(const FieldRendering& f, int word, int b, int value) {
  f.work.optionBits.value[static_cast<std::size_t>(b)] = value;
  f.work.optionBits.word[static_cast<std::size_t>(b)] = word;
}

// Bit b of `word` into the option-bit table, shown as "sim"/"nao".
void showYesNo(const FieldRendering& f, int word, int b) {
  const int value = bit(f.data.mem, word, b);
  keepOptionBit(f, word, b, value);
  markEditable(f);
  f.out.write(std::string(value ? "sim" : "nao") + kYesNoTail);
}

// A not-applicable field: its message, and the bit it holds set to the
// only value the radio can use without the field.
void forceBit(const FieldRendering& f, std::string_view message, int word, int b, int value) {
  setBit(f.data.mem, word, b, value);
  keepOptionBit(f, word, b, value);
  f.out.write(message);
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
void splitOptionKeys(const FieldRendering& f) {
  keepOptionKeysUnsigned(f.data.mem);
  auto [low, high] = splitSelectorPair(f.data.mem, kOptionKeys);
  f.work.radio.k1 = low;
  f.work.radio.k2 = high;
}

std::string priorityText(int channel) {
  if (channel > 99) return "tecla de canal" + std::string(19, ' ');
  if (channel == kNoPriorityChannel) return "nenhum" + std::string(22, ' ');
  return formatFixed(channel, 2, 0) + "   ";
}

std::string delayText(double seconds) { return formatFixed(seconds, 3, 1) + " sec" + kDelayTail; }

void renderTimer(const FieldRendering& f) {
  writeLabel(f, "Temporizador TX:");
  const int v = get(f.data.mem, kTxTimerCode);
  f.work.radio.timerCode = v;
  markEditable(f);
  if (v == 0) {
    f.out.write("invalido");
    return;
  }
  const double minutes = v == 7 ? 5.0 : v / 2.0;
  f.out.write(formatFixed(minutes, 3, 1) + " min ");
}

void renderOptionKey1(const FieldRendering& f) {
  if (isRemote(f.data.mem)) {
    f.work.radio.k1 = kKeyScan;
    f.work.radio.k2 = kKeyExclusion;
    f.data.mem[kOptionKeys] = kRemoteOptionKeys;
    writeLabel(f, "Estado tecla P1:");
    showYesNo(f, kRadioOptions, kBitKeyP1);
    return;
  }
  // The key states belong to the remote variant only.
  f.data.mem[kRadioOptions] = static_cast<Word>(f.data.mem[kRadioOptions] & 63);
  writeLabel(f, "Tecla opcao 1:");
  if (f.data.channelCount < 3) {
    f.work.radio.k1 = f.work.radio.k2 = kKeyDisabled;
    f.data.mem[kOptionKeys] = kTwoChannelOptionKeys;
    f.out.write(kNdTwoChannels);
    return;
  }
  splitOptionKeys(f);
  markEditable(f);
  f.out.write(keyFunctionName(f.work.radio.k1) + "     ");
}

void renderOptionKey2(const FieldRendering& f) {
  if (isRemote(f.data.mem)) {
    writeLabel(f, "Estado tecla P2:");
    showYesNo(f, kRadioOptions, kBitKeyP2);
    return;
  }
  writeLabel(f, "Tecla opcao 2:");
  if (f.data.channelCount < 3) {
    f.out.write(kNdTwoChannels);  // field 5 has forced word 8
    return;
  }
  splitOptionKeys(f);
  markEditable(f);
  f.out.write(keyFunctionName(f.work.radio.k2) + "     ");
}

void renderGroupScan(const FieldRendering& f) {
  writeLabel(f, "Varredura de grupo:");
  if (isRemote(f.data.mem)) return forceBit(f, kNdRemoteFor, kRadioOptions, kBitGroupScan, 0);
  if (f.data.channelCount < 3) return forceBit(f, kNdTwoChannels, kRadioOptions, kBitGroupScan, 0);
  if (f.data.channelCount < 9) return forceBit(f, kNdEightChannels, kRadioOptions, kBitGroupScan, 0);
  if (!scanKeyPresent(f.work.radio)) return forceBit(f, kNdNoScanKey, kRadioOptions, kBitGroupScan, 0);
  showYesNo(f, kRadioOptions, kBitGroupScan);
}

void renderPriorityCpScan(const FieldRendering& f) {
  writeLabel(f, "Varr priorit CP:");
  if (!scanKeyPresent(f.work.radio))
    return forceBit(f, kNdNoScanKey, kScanBeepOptions, kBitPriorityCpScan, 0);
  showYesNo(f, kScanBeepOptions, kBitPriorityCpScan);
}

void renderPriority1(const FieldRendering& f) {
  writeLabel(f, "1o. canal priorit:");
  if (noScanKeyAtAll(f.work.radio)) {
    f.data.mem[kPriority1] = kPriorityChannelKey;
    f.work.radio.p1 = kPriorityChannelKey;
    f.work.radio.p2 = kNoPriorityChannel;
    f.out.write(kNdNoScanKey);
    return;
  }
  if (priorityCpScan(f.data.mem)) {
    f.data.mem[kPriority1] = kNoPriorityChannel;
    f.work.radio.p1 = kNoPriorityChannel;
    f.out.write(kNdPriorityCpScan);
    return;
  }
  f.work.radio.p1 = f.data.mem[kPriority1];
  markEditable(f);
  f.out.write(priorityText(f.work.radio.p1));
}

void renderPriority2(const FieldRendering& f) {
  writeLabel(f, "2o. canal priorit:");
  if (noScanKeyAtAll(f.work.radio)) {
    f.data.mem[kPriority2] = kNoPriorityChannel;
    f.work.radio.p1 = kPriorityChannelKey;
    f.work.radio.p2 = kNoPriorityChannel;
    f.out.write(kNdNoScanKey);
    return;
  }
  f.work.radio.p2 = f.data.mem[kPriority2];
  markEditable(f);
  f.out.write(priorityText(f.work.radio.p2));
}

void renderKeyBeep(const FieldRendering& f) {
  writeLabel(f, "Bip tecla:");
  showYesNo(f, kScanBeepOptions, kBitKeyBeep);
}

void renderPriorityBeep(const FieldRendering& f) {
  const auto& r = f.work.radio;
  writeLabel(f, "Bip prioridade:");
  if (r.p1 == kNoPriorityChannel && r.p2 == kNoPriorityChannel)
    return forceBit(f, kNdNoPriorityChannel, kScanBeepOptions, kBitPriorityBeep, 1);
  if (!scanKeyPresent(r)) return forceBit(f, kNdNoScanKey, kScanBeepOptions, kBitPriorityBeep, 1);
  showYesNo(f, kScanBeepOptions, kBitPriorityBeep);
}

void renderOpenChannelTxScan(const FieldRendering& f) {
  writeLabel(f, "Varr canal aberto TX:");
  if (!scanKeyPresent(f.work.radio))
    return forceBit(f, kNdNoScanKey, kScanBeepOptions, kBitOpenChannelTxScan, 0);
  showYesNo(f, kScanBeepOptions, kBitOpenChannelTxScan);
}

void renderApfBeep(const FieldRendering& f) {
  writeLabel(f, "Bip APF:");
  if (isRemote(f.data.mem)) return forceBit(f, kNdRemoteWith, kRadioOptions, kBitApfBeep, 1);
  if (!scanKeyPresent(f.work.radio)) return forceBit(f, kNdNoScanKey, kRadioOptions, kBitApfBeep, 1);
  if (!openChannelTxScan(f.data.mem))
    return forceBit(f, kNdWithoutOpenTxScan, kRadioOptions, kBitApfBeep, 1);
  showYesNo(f, kRadioOptions, kBitApfBeep);
}

void renderTxSelected(const FieldRendering& f) {
  writeLabel(f, "TX canal selec:");
  if (!scanKeyPresent(f.work.radio)) return forceBit(f, kNdNoScanKey, kScanBeepOptions, kBitTxSelected, 0);
  if (openChannelTxScan(f.data.mem))
    return forceBit(f, kNdWithOpenTxScan, kScanBeepOptions, kBitTxSelected, 0);
  showYesNo(f, kScanBeepOptions, kBitTxSelected);
}

void renderStopScanMic(const FieldRendering& f) {
  writeLabel(f, "Parar varr Mic/FG:");
  if (!scanKeyPresent(f.work.radio)) return forceBit(f, kNdNoScanKey, kScanBeepOptions, kBitStopScanMic, 1);
  if (openChannelTxScan(f.data.mem))
    return forceBit(f, kNdWithOpenTxScan, kScanBeepOptions, kBitStopScanMic, 0);
  showYesNo(f, kScanBeepOptions, kBitStopScanMic);
}

void renderStoreExclusion(const FieldRendering& f) {
  writeLabel(f, "Gravar excl canal:");
  if (!exclusionKeyPresent(f.work.radio))
    return forceBit(f, kNdNoExclusionKey, kScanBeepOptions, kBitStoreExclusion, 0);
  showYesNo(f, kScanBeepOptions, kBitStoreExclusion);
}

void renderReturnAfterRx(const FieldRendering& f) {
  writeLabel(f, "Ret varr apos RX:");
  if (noScanKeyAtAll(f.work.radio)) {
    set(f.data.mem, kRxDelayCode, kForcedRxDelayCode);
    f.work.radio.delayCode = kForcedRxDelayCode;
    f.out.write(kNdNoScanKey);
    return;
  }
  const int t = get(f.data.mem, kRxDelayCode);
  f.work.radio.delayCode = t;
  markEditable(f);
  f.out.write(delayText(t == 7 ? 4.0 : t / 2.0));
}

void renderReturnAfterTx(const FieldRendering& f) {
  writeLabel(f, "Ret varr apos TX:");
  if (noScanKeyAtAll(f.work.radio))
    return forceBit(f, kNdNoScanKey, kScanBeepOptions, kBitReturnAfterTx, 1);
  const int value = bit(f.data.mem, kScanBeepOptions, kBitReturnAfterTx);
  keepOptionBit(f, kScanBeepOptions, kBitReturnAfterTx, value);
  markEditable(f);
  f.out.write(delayText(value ? 5.0 : 0.0));
}

}  // namespace

void renderRadioField(const FieldRendering& f, int field) {
  switch (field) {
    case 3: renderTimer(f); break;
    case 4: f.data.mem[kTxDisableTimer] = 0; break;  // the TX disable timer is not offered
    case 5: renderOptionKey1(f); break;
    case 6: renderOptionKey2(f); break;
    case 7: renderGroupScan(f); break;
    case 8: renderPriorityCpScan(f); break;
    case 9: renderPriority1(f); break;
    case 10: renderPriority2(f); break;
    case 11: renderKeyBeep(f); break;
    case 12: renderPriorityBeep(f); break;
    case 13: renderOpenChannelTxScan(f); break;
    case 14: renderApfBeep(f); break;
    case 15: renderTxSelected(f); break;
    case 16: renderStopScanMic(f); break;
    case 17: renderStoreExclusion(f); break;
    case 18: renderReturnAfterRx(f); break;
    case 19: renderReturnAfterTx(f); break;
    default: return;
  }
  // Row 24 must not scroll the screen.
  if (field != kLastRadioField) f.out.endLine();
}

}  // namespace trp520
