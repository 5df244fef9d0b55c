/*
 * Works out, for one data set, which radio parameters are offered and apply, what text stands for
 * each and what their words are held at otherwise. A question goes first to contextOf, which
 * derives the option keys, scan bits and priority channels as if the earlier fields had already
 * corrected them, without writing to the data set. offered and notApplicable then test that
 * context, and state, text and normalising share these rules, so reason, message and forced value
 * come from one place. Of the public functions only the normalising ones and stepOptionKey write
 * words. A changed forced value needs the same change in contextOf, which predicts it.
 */
#include "dataset/radio_fields.h"

#include <optional>
#include <string_view>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "datamemory/selector_pair.h"
#include "dataset/field_descriptions.h"
#include "dataset/number_format.h"
#include "dataset/screen_words.h"

namespace trp520 {
namespace {

using namespace layout;
using F = RadioField;

constexpr std::size_t kLabelWidth = 23;  // the value starts 23 columns after the label

// Word 8 as the screen leaves it when it offers no choice.
constexpr Word kRemoteOptionKeys = 81;       // scan key and exclusion key
// Key 1 is the low four bits and key 2 the next four: 102 is 6 * 16 + 6, and 81 above is 5 * 16 +
// 1, scan on key 1 and exclusion on key 2.
constexpr Word kTwoChannelOptionKeys = 102;  // both keys disabled
constexpr int kForcedRxDelayCode = 4;        // 2.0 seconds
constexpr int kLongestTimerCode = 7;
constexpr int kLongestDelayCode = 7;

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

// What the rules test, as the fields before each one leave it.
struct Context {
  bool remote = false;
  int channelCount = 0;
  OptionKeys keys;
  bool scanKey = false;       // a key is "varredura"
  bool noScanKeyAtAll = false;  // both codes above 1: fields 9, 10, 18 and 19 also take a code of 0 as a scan key
  bool exclusionKey = false;  // a key is "exclusao de canal"
  bool priorityCpScan = false;  // bit 5 of word 9 once field 8 held it
  bool openTxScan = false;      // bit 1 of word 9 once field 13 held it
  PriorityChannels priority;
};

// One correction of an option-key pair, as drawing field 5 or 6 makes it:
// a word 8 with bit 15 set (a damaged file or radio) is read as unsigned,
// so its high selector is out of range like any other; then the split of
// selector_pair.h.
std::pair<int, int> correctOptionKeys(DataMemory& m) {
  // Keeps the low selector and puts 1 in the high one: -0x7FF0 has 0 in its low four bits and
  // becomes 0x10.
  if (m[kOptionKeys] < 0) m[kOptionKeys] = static_cast<Word>(16 + (m[kOptionKeys] & 15));
  return splitSelectorPair(m, kOptionKeys);
}

// The remote radio and the 2-channel configuration have fixed keys, the same pairs that
// normalising writes as 81 and 102, so word 8 is not read for them. Elsewhere word 8 is copied to
// a scratch memory, because the correction writes and the data set must stay as it is.
OptionKeys keysOf(const DataSetState& d) {
  if (isRemote(d.mem)) return {kKeyScan, kKeyExclusion};
  if (d.channelCount < 3) return {kKeyDisabled, kKeyDisabled};
  // Fields 5 and 6 each correct the pair once.
  DataMemory m;
  m[kOptionKeys] = d.mem[kOptionKeys];
  // The returned pair is dropped: what counts is the word left in the scratch memory, from which
  // the second correction starts. 0x99 ends as 0x11.
  correctOptionKeys(m);
  const auto [low, high] = correctOptionKeys(m);
  return {low, high};
}

// The two scan bits count only together with a scan key, because fields 8 and 13 force them to 0
// without one. A stored bit that has not been forced yet must give the same answer as one that
// has.
Context contextOf(const DataSetState& d) {
  Context c;
  c.remote = isRemote(d.mem);
  c.channelCount = d.channelCount;
  c.keys = keysOf(d);
  const int k1 = c.keys.key1, k2 = c.keys.key2;
  c.scanKey = k1 == kKeyScan || k2 == kKeyScan;
  // This is not the opposite of scanKey. Word 8 = 0x30 holds the codes 0 and 3: neither is a scan
  // key, yet 0 is not above 1, so both flags are false.
  c.noScanKeyAtAll = k1 > kKeyScan && k2 > kKeyScan;
  c.exclusionKey = k1 == kKeyExclusion || k2 == kKeyExclusion;
  c.priorityCpScan = c.scanKey && bit(d.mem, kScanBeepOptions, kBitPriorityCpScan) == 1;
  c.openTxScan = c.scanKey && bit(d.mem, kScanBeepOptions, kBitOpenChannelTxScan) == 1;
  // These are the values the two priority rules force, so the rules after them see the result
  // before it is written. With a scan key and bit 5 of word 9 set, the first channel counts as 0
  // even while word 7 still holds 4.
  if (c.noScanKeyAtAll) {
    c.priority = {kPriorityChannelKey, kNoPriorityChannel};
  } else {
    c.priority = {c.priorityCpScan ? kNoPriorityChannel : d.mem[kPriority1], d.mem[kPriority2]};
  }
  return c;
}

// What a field that does not apply holds.
struct Forced {
  // Nothing is the default, for a field whose word another field already holds. RxDelayCode uses
  // value alone, since the code fills several bits of a word and is stored through its layout
  // description.
  enum class Kind { Nothing, Bit, Word, RxDelayCode } kind = Kind::Nothing;
  int word = 0, bit = 0, value = 0;
};
Forced forcedBit(int word, int b, int value) { return {Forced::Kind::Bit, word, b, value}; }
Forced forcedWord(int word, int value) { return {Forced::Kind::Word, word, 0, value}; }

struct NotApplicable {
  std::string_view message;
  Forced forced;
};

// State and text ask this before any rule, so a field refused here has neither a reason nor a
// message.
bool offered(const Context& c, RadioField f) {
  switch (f) {
    case F::TxDisableTimer: return false;
    case F::OptionKey1:
    case F::OptionKey2: return !c.remote;
    case F::KeyP1State:
    case F::KeyP2State: return c.remote;
    default: return true;
  }
}

// The first rule of an offered field that holds, in the order the screen
// tests them; nothing when the field applies.
std::optional<NotApplicable> notApplicable(const Context& c, RadioField f) {
  const bool scan = c.scanKey;
  switch (f) {
    case F::OptionKey1:
      if (c.channelCount < 3) return NotApplicable{kNdTwoChannels, forcedWord(kOptionKeys, kTwoChannelOptionKeys)};
      break;
    case F::OptionKey2:
      if (c.channelCount < 3) return NotApplicable{kNdTwoChannels, {}};  // field 5 holds word 8
      break;
    case F::GroupScan: {
      // The order of the tests picks the message, not the value: all four force the bit to 0.
      // Eight channels pass the first count test and stop at the second, while two channels
      // without a scan key report the 2-channel reason.
      const Forced off = forcedBit(kRadioOptions, kBitGroupScan, 0);
      if (c.remote) return NotApplicable{kNdRemoteFor, off};
      if (c.channelCount < 3) return NotApplicable{kNdTwoChannels, off};
      if (c.channelCount < 9) return NotApplicable{kNdEightChannels, off};
      if (!scan) return NotApplicable{kNdNoScanKey, off};
      break;
    }
    case F::PriorityCpScan:
      if (!scan) return NotApplicable{kNdNoScanKey, forcedBit(kScanBeepOptions, kBitPriorityCpScan, 0)};
      break;
    case F::Priority1:
      if (c.noScanKeyAtAll) return NotApplicable{kNdNoScanKey, forcedWord(kPriority1, kPriorityChannelKey)};
      if (c.priorityCpScan) return NotApplicable{kNdPriorityCpScan, forcedWord(kPriority1, kNoPriorityChannel)};
      break;
    case F::Priority2:
      if (c.noScanKeyAtAll) return NotApplicable{kNdNoScanKey, forcedWord(kPriority2, kNoPriorityChannel)};
      break;
    case F::PriorityBeep: {
      const Forced on = forcedBit(kScanBeepOptions, kBitPriorityBeep, 1);
      // Tests the priorities as contextOf leaves them. With word 8 = 0x32 they are 100 and 0, so
      // this test does not hold and the missing scan key is the reason. With the priority CP scan
      // on and word 6 at 0 both are 0 and this one holds.
      if (c.priority.first == kNoPriorityChannel && c.priority.second == kNoPriorityChannel)
        return NotApplicable{kNdNoPriorityChannel, on};
      if (!scan) return NotApplicable{kNdNoScanKey, on};
      break;
    }
    case F::OpenChannelTxScan:
      if (!scan) return NotApplicable{kNdNoScanKey, forcedBit(kScanBeepOptions, kBitOpenChannelTxScan, 0)};
      break;
    case F::ApfBeep: {
      const Forced on = forcedBit(kRadioOptions, kBitApfBeep, 1);
      if (c.remote) return NotApplicable{kNdRemoteWith, on};
      if (!scan) return NotApplicable{kNdNoScanKey, on};
      // The APF beep needs the open-channel TX scan, while the two fields after it apply only
      // without that scan.
      if (!c.openTxScan) return NotApplicable{kNdWithoutOpenTxScan, on};
      break;
    }
    case F::TxSelected: {
      const Forced off = forcedBit(kScanBeepOptions, kBitTxSelected, 0);
      if (!scan) return NotApplicable{kNdNoScanKey, off};
      if (c.openTxScan) return NotApplicable{kNdWithOpenTxScan, off};
      break;
    }
    case F::StopScanMic:
      if (!scan) return NotApplicable{kNdNoScanKey, forcedBit(kScanBeepOptions, kBitStopScanMic, 1)};
      // The forced value depends on the reason: 1 without a scan key, 0 under the open-channel TX
      // scan.
      if (c.openTxScan) return NotApplicable{kNdWithOpenTxScan, forcedBit(kScanBeepOptions, kBitStopScanMic, 0)};
      break;
    case F::StoreExclusion:
      if (!c.exclusionKey)
        return NotApplicable{kNdNoExclusionKey, forcedBit(kScanBeepOptions, kBitStoreExclusion, 0)};
      break;
    case F::ReturnAfterRx:
      if (c.noScanKeyAtAll) return NotApplicable{kNdNoScanKey, {Forced::Kind::RxDelayCode, 0, 0, kForcedRxDelayCode}};
      break;
    case F::ReturnAfterTx:
      if (c.noScanKeyAtAll) return NotApplicable{kNdNoScanKey, forcedBit(kScanBeepOptions, kBitReturnAfterTx, 1)};
      break;
    default:
      break;
  }
  return std::nullopt;
}

void apply(DataMemory& m, const Forced& forced) {
  switch (forced.kind) {
    case Forced::Kind::Nothing: return;
    case Forced::Kind::Bit: setBit(m, forced.word, forced.bit, forced.value); return;
    case Forced::Kind::Word: m[forced.word] = static_cast<Word>(forced.value); return;
    case Forced::Kind::RxDelayCode: set(m, kRxDelayCode, forced.value); return;
  }
}

// "N/D sem a tecla de varredura    " -> "sem a tecla de varredura".
std::string reasonOf(std::string_view message) { return screenWords(message.substr(std::string_view("N/D ").size())); }

std::string yesNo(int value) { return std::string(value ? "sim" : "nao") + std::string(28, ' '); }

// The code is a direct index into the table. A code outside it gives an empty name, and the option
// key then shows only its five blanks.
std::string keyFunctionName(int code) {
  if (code < 0 || code >= static_cast<int>(tables::kKeyFunctionNames.size())) return "";
  return std::string(tables::kKeyFunctionNames[static_cast<std::size_t>(code)]);
}

// A stored 150 reads as the channel key just as 100 does, although priorityChannelAllowed takes
// only 100 in a change. A channel number fills two columns, so 5 gets a blank before it.
std::string priorityText(int channel) {
  if (channel > 99) return "tecla de canal" + std::string(19, ' ');
  if (channel == kNoPriorityChannel) return "nenhum" + std::string(22, ' ');
  return formatFixed(channel, 2, 0) + "   ";
}

std::string delayText(double seconds) { return formatFixed(seconds, 3, 1) + " sec" + std::string(26, ' '); }

// The value of a field that applies, as its words hold it.
std::string valueText(const DataSetState& d, const Context& c, RadioField f) {
  const DataMemory& m = d.mem;
  switch (f) {
    case F::TxTimer: {
      const int v = get(m, kTxTimerCode);
      if (v == 0) return "invalido";
      // Codes count half minutes, so 2 gives 1.0 and a loaded 12 gives 6.0, but 7 means 5.0 and
      // not 3.5.
      return formatFixed(v == 7 ? 5.0 : v / 2.0, 3, 1) + " min ";
    }
    case F::TxDisableTimer: return "";
    case F::OptionKey1: return keyFunctionName(c.keys.key1) + "     ";
    case F::OptionKey2: return keyFunctionName(c.keys.key2) + "     ";
    case F::KeyP1State: return yesNo(bit(m, kRadioOptions, kBitKeyP1));
    case F::KeyP2State: return yesNo(bit(m, kRadioOptions, kBitKeyP2));
    case F::GroupScan: return yesNo(bit(m, kRadioOptions, kBitGroupScan));
    case F::PriorityCpScan: return yesNo(bit(m, kScanBeepOptions, kBitPriorityCpScan));
    case F::Priority1: return priorityText(m[kPriority1]);
    case F::Priority2: return priorityText(m[kPriority2]);
    case F::KeyBeep: return yesNo(bit(m, kScanBeepOptions, kBitKeyBeep));
    case F::PriorityBeep: return yesNo(bit(m, kScanBeepOptions, kBitPriorityBeep));
    case F::OpenChannelTxScan: return yesNo(bit(m, kScanBeepOptions, kBitOpenChannelTxScan));
    case F::ApfBeep: return yesNo(bit(m, kRadioOptions, kBitApfBeep));
    case F::TxSelected: return yesNo(bit(m, kScanBeepOptions, kBitTxSelected));
    case F::StopScanMic: return yesNo(bit(m, kScanBeepOptions, kBitStopScanMic));
    case F::StoreExclusion: return yesNo(bit(m, kScanBeepOptions, kBitStoreExclusion));
    case F::ReturnAfterRx: {
      const int t = get(m, kRxDelayCode);
      // The same scale in seconds: 4 gives 2.0, and 7 gives 4.0 instead of 3.5.
      return delayText(t == 7 ? 4.0 : t / 2.0);
    }
    case F::ReturnAfterTx: return delayText(bit(m, kScanBeepOptions, kBitReturnAfterTx) ? 5.0 : 0.0);
  }
  return "";
}

}  // namespace

// From 7 on the field is computed, so the enumerators from GroupScan must stay consecutive and in
// screen order: 13 is six after GroupScan, OpenChannelTxScan. radioFieldNumber inverts the same
// sum and depends on the same order.
RadioField radioFieldAt(const DataSetState& d, int number) {
  const bool remote = isRemote(d.mem);
  switch (number) {
    case 3: return F::TxTimer;
    case 4: return F::TxDisableTimer;
    case 5: return remote ? F::KeyP1State : F::OptionKey1;
    case 6: return remote ? F::KeyP2State : F::OptionKey2;
    default: return static_cast<RadioField>(number - 7 + static_cast<int>(F::GroupScan));
  }
}

int radioFieldNumber(RadioField f) {
  switch (f) {
    case F::TxTimer: return 3;
    case F::TxDisableTimer: return 4;
    case F::OptionKey1:
    case F::KeyP1State: return 5;
    case F::OptionKey2:
    case F::KeyP2State: return 6;
    default: return static_cast<int>(f) - static_cast<int>(F::GroupScan) + 7;
  }
}

FieldState radioFieldState(const DataSetState& d, RadioField f) {
  const Context c = contextOf(d);
  if (!offered(c, f)) return {false, false, ""};
  if (const auto nd = notApplicable(c, f)) return {true, false, reasonOf(nd->message)};
  return {};
}

std::string radioFieldLabel(RadioField f) {
  if (f == F::TxDisableTimer) return "";
  std::string text(describe(f).label);
  text += ':';
  // Resizing pads a short label but would cut a long one, so a label may have at most 22
  // characters before the colon.
  text.resize(kLabelWidth, ' ');
  return text;
}

// Makes the same two tests in the same order as radioFieldState, so text and state agree.
std::string radioFieldText(const DataSetState& d, RadioField f) {
  const Context c = contextOf(d);
  if (!offered(c, f)) return "";
  if (const auto nd = notApplicable(c, f)) return std::string(nd->message);
  return valueText(d, c, f);
}

// Fields 5 and 6 have their own cases because they correct word 8 in place. The default case
// writes what the first holding rule names, and nothing when the field applies. Its context is
// rebuilt on each call and so follows what earlier calls wrote.
void normaliseRadioFieldNumber(DataSetState& d, int number) {
  DataMemory& m = d.mem;
  switch (number) {
    case 4: m[kTxDisableTimer] = 0; return;  // the TX disable timer is not offered
    case 5:
      if (isRemote(m)) {
        m[kOptionKeys] = kRemoteOptionKeys;
        return;
      }
      // The key states belong to the remote radio only.
      m[kRadioOptions] = static_cast<Word>(m[kRadioOptions] & 63);
      if (d.channelCount < 3) {
        m[kOptionKeys] = kTwoChannelOptionKeys;
        return;
      }
      correctOptionKeys(m);
      return;
    case 6:
      // The second correction of the pair, skipped where field 5 writes a fixed one.
      if (!isRemote(m) && d.channelCount >= 3) correctOptionKeys(m);
      return;
    default:
      if (const auto nd = notApplicable(contextOf(d), radioFieldAt(d, number))) apply(m, nd->forced);
      return;
  }
}

void normaliseRadioFields(DataSetState& d) {
  for (int number = kFirstRadioField; number <= kLastRadioField; ++number) normaliseRadioFieldNumber(d, number);
}

OptionKeys optionKeys(const DataSetState& d) { return keysOf(d); }
PriorityChannels priorityChannels(const DataSetState& d) { return contextOf(d).priority; }

// Equal codes are refused below 6, so 6 and 6 pass while 1 and 1 do not. Exclusion is code 5: 5
// beside 1 passes, 5 beside 3 does not.
bool optionKeysAllowed(int key1, int key2) {
  if (key1 == key2 && key1 < kKeyDisabled) return false;
  if (key1 == kKeyExclusion && key2 != kKeyScan) return false;
  if (key2 == kKeyExclusion && key1 != kKeyScan) return false;
  return true;
}

OptionKeys stepOptionKey(DataMemory& m, int step) {
  OptionKeys keys;
  // Refused pairs are written to word 8 on the way, and the last one written is the pair returned.
  // From 0x24, key 1 goes from 4 to 5, refused because key 2 is the monitor, and then to 6. One
  // step is made even when the starting pair is allowed.
  do {
    const auto [low, high] = stepSelectorPair(m, kOptionKeys, step);
    keys = {low, high};
  } while (!optionKeysAllowed(keys.key1, keys.key2));
  return keys;
}

bool priorityChannelAllowed(long long value, int channelCount) {
  return value == kNoPriorityChannel || (value >= 1 && value <= channelCount) || value == kPriorityChannelKey;
}

// The channel key counts as a channel here, so 100 and 100 are refused.
bool priorityChannelsAllowed(int channel, int other) { return channel == kNoPriorityChannel || channel != other; }

// Wraps to 1 and not 0, because code 0 reads "invalido". A loaded code above 7, such as 12, also
// goes to 1.
int steppedTimerCode(int code) {
  const int next = code + 1;
  return next > kLongestTimerCode ? 1 : next;
}

// Code 0 is a real delay of 0.0 seconds, so this one wraps to 0.
int steppedDelayCode(int code) {
  const int next = code + 1;
  return next > kLongestDelayCode ? 0 : next;
}

}  // namespace trp520
