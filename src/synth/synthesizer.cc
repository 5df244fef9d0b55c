#include "synth/synthesizer.h"

#include <cmath>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"

namespace trp520 {

namespace {

// These two constants are single-precision values; they take part in the
// double arithmetic as those values (0.129999995 and 0.100000001): the
// grid and rounding limits are those, not 0.13 and 0.1.
constexpr double kGridTolerance = static_cast<double>(0.13f);
constexpr double kRoundingOffset = static_cast<double>(0.1f);
constexpr double kControlTolerance = 0.001;
constexpr int kLargestN = 1023;
constexpr int kSmallestA = 3;
constexpr int kNoFrequencyR = 16383;  // 255, 255 in the first two words


bool tableIndexOk(int i) { return i >= 1 && i <= 6; }

// Reference groups 1 and 5 use table entries 1..4 and 5..8; anything that
// would step outside the table selects no reference at all.
bool referenceGroupOk(int group) {
  return group >= 1 && group + 3 < static_cast<int>(tables::kReferenceFrequencies.size());
}

double referenceFrequency(int group, int i) {
  return static_cast<double>(tables::kReferenceFrequencies[static_cast<std::size_t>(group + i)]);
}

int multiplier(const DataMemory& m) { return layout::get(m, layout::kVcoMultiplier); }

// The four words of a group lie inside one channel half.
bool groupIndexOk(int index) {
  return index >= layout::channelBase(layout::kFirstChannel) &&
         index <= layout::rxBase(layout::kLastChannel) && (index % 12 == 0 || index % 12 == 6);
}

bool isReceiveSide(int index) { return index % 12 == layout::kRxHalf; }

// Whether a frequency lies in a band, taken to the 0.1 kHz the screens
// show it with: a receive frequency reads back through the single-
// precision IF (RX 128.0 as 127.9999996), and must pass again as drawn.
bool inBand(double mhz) {
  const double f = std::nearbyint(mhz * 10000.0) / 10000.0;
  return (f > kUhfLowMhz && f < kUhfHighMhz) || (f >= kVhfLowMhz && f <= kVhfHighMhz);
}

// The frequency a group with these counters tunes, in MHz. The order of
// the operations is part of the result (the last digits of the double):
// the screens, the listing and the band check of encodeFrequency all read
// a stored group back through this one function, so they agree on it.
double groupFrequency(const ControlValues& cv, int mult, int r, int n, int a, bool receive) {
  double f = static_cast<double>(cv.prescalerModulus * n + a) * mult / r * cv.oscillatorFrequency;
  if (receive) f -= static_cast<double>(cv.receiverIf);
  return f;
}

}  // namespace

bool selectsControlTableEntries(const DataMemory& m) {
  return tableIndexOk(layout::get(m, layout::kOscillatorIndex)) &&
         tableIndexOk(layout::get(m, layout::kPrescalerIndex)) &&
         tableIndexOk(layout::get(m, layout::kReceiverIfIndex));
}

bool controlDataUsable(const DataMemory& m) { return selectsControlTableEntries(m) && multiplier(m) != 0; }

bool frequenciesReadable(const DataMemory& m, const ControlValues& cv) { return cv.valid && multiplier(m) != 0; }

void loadControlValues(const DataMemory& m, ControlValues& cv) {
  const int osc = layout::get(m, layout::kOscillatorIndex);
  const int pre = layout::get(m, layout::kPrescalerIndex);
  const int rif = layout::get(m, layout::kReceiverIfIndex);
  cv.valid = tableIndexOk(osc) && tableIndexOk(pre) && tableIndexOk(rif);
  cv.oscillatorFrequency = tableIndexOk(osc) ? tables::kReferenceOscillators[osc] : 0.0;
  cv.prescalerModulus = tableIndexOk(pre) ? tables::kPrescalers[pre] : 0;
  cv.receiverIf = tableIndexOk(rif) ? tables::kReceiverIfs[rif] : 0.0f;
}

DividerCheck computeReferenceDividers(int referenceGroup, ControlValues& cv) {
  if (!cv.valid || !referenceGroupOk(referenceGroup)) {
    // Nothing to divide: no divider, and both checks tell the user to look
    // at the control data.
    cv.referenceDividers = {};
    return DividerCheck{false, false};
  }
  DividerCheck check{false, false};
  const double absIf = std::fabs(static_cast<double>(cv.receiverIf));
  for (int i = 0; i < 4; ++i) {
    const double ref = referenceFrequency(referenceGroup, i);
    const double ratio = cv.oscillatorFrequency / ref;
    const float q = static_cast<float>(ratio + kRoundingOffset);
    cv.referenceDividers[static_cast<std::size_t>(i)] =
        static_cast<int>(std::nearbyint(static_cast<double>(q)));  // ties to even
    if (std::fabs(ratio - std::trunc(ratio + kRoundingOffset)) <= kControlTolerance)
      check.oscillatorOk = true;
    const double ifRatio = absIf / ref;
    if (std::fabs(ifRatio - std::trunc(ifRatio + kRoundingOffset)) <= kControlTolerance)
      check.ifOk = true;
  }
  return check;
}

EncodeResult encodeFrequency(DataMemory& m, const ControlValues& cv, int referenceGroup, int index,
                             double mhz) {
  EncodeResult r;
  if (!groupIndexOk(index)) return r;
  if (mhz == 0) {
    // Removing a frequency needs no control data.
    m[index + layout::kSynth0] = layout::kNoFrequency;
    m[index + layout::kSynth1] = layout::kNoFrequency;
    r.accepted = true;
    r.row11 = Row11::Blank;
    return r;
  }
  if (!inBand(mhz)) {
    r.refusal = FrequencyRefusal::OutOfBand;
    return r;
  }
  const int mult = multiplier(m);
  const int p = cv.prescalerModulus;
  if (!cv.valid || !referenceGroupOk(referenceGroup) || mult == 0 || p <= 0) {
    r.refusal = FrequencyRefusal::NoControlData;
    return r;
  }

  double v = mhz;
  if (isReceiveSide(index)) v += static_cast<double>(cv.receiverIf);
  v /= mult;

  // The refusal of the reference that got furthest, if none fits.
  r.refusal = FrequencyRefusal::OffGrid;
  for (int i = 0; i < 4; ++i) {
    const double ref = referenceFrequency(referenceGroup, i);
    const double x = v / ref;
    const double whole = std::floor(x + kRoundingOffset);
    if (std::fabs(x - whole) >= kGridTolerance) continue;
    const long long t = static_cast<long long>(whole);
    long long n = static_cast<long long>(std::floor(whole / p));
    long long a = t - p * n;
    if (p != 128 && a < kSmallestA) {
      --n;
      a = t - p * n;
    }
    if (n > kLargestN) {
      r.row11 = Row11::Overflow;
      r.refusal = FrequencyRefusal::Overflow;
      continue;
    }
    const int rDiv = cv.referenceDividers[static_cast<std::size_t>(i)];
    // Only a group the radio can load: R must fit its 14 bits without
    // reading back as "no frequency", and N, A their fields.
    if (n < 0 || a < 0 || a > 127 || rDiv <= 0 || rDiv >= kNoFrequencyR) {
      if (r.refusal == FrequencyRefusal::OffGrid) r.refusal = FrequencyRefusal::NotLoadable;
      continue;
    }
    const int nn = static_cast<int>(n);
    const int aa = static_cast<int>(a);
    // The band holds for what is stored, not only for what was typed: a
    // frequency just inside the band can snap onto the grid just outside
    // it (513.99999 to 514.0000), and would then be refused at every later
    // encoding of the stored value. Another reference may still fit.
    if (!inBand(groupFrequency(cv, mult, rDiv, nn, aa, isReceiveSide(index)))) {
      if (r.refusal == FrequencyRefusal::OffGrid) r.refusal = FrequencyRefusal::OutOfBand;
      continue;
    }
    m[index + layout::kSynth0] = static_cast<Word>(rDiv / 64);
    m[index + layout::kSynth1] = static_cast<Word>((rDiv % 64) * 4 + nn / 256);
    m[index + layout::kSynth2] = static_cast<Word>(nn % 256);
    m[index + layout::kSynth3] = static_cast<Word>(aa * 2 + 1);
    r.accepted = true;
    r.row11 = Row11::Blank;
    r.refusal = FrequencyRefusal::None;
    return r;
  }
  return r;
}

double decodeFrequency(const DataMemory& m, const ControlValues& cv, int index) {
  if (!groupIndexOk(index)) return 0;
  const int w0 = m[index + layout::kSynth0] & 0xFF;
  const int w1 = m[index + layout::kSynth1] & 0xFF;
  const int w2 = m[index + layout::kSynth2] & 0xFF;
  const int w3 = m[index + layout::kSynth3] & 0xFF;
  const int r = w0 * 64 + w1 / 4;
  if (r == kNoFrequencyR) return 0;
  // Data that cannot be converted show as no frequency.
  if (r == 0 || !frequenciesReadable(m, cv)) return 0;
  return groupFrequency(cv, multiplier(m), r, (w1 % 4) * 256 + w2, w3 / 2, isReceiveSide(index));
}

std::optional<FrequencySpan> typedSpanOf(const DataMemory& m, const ControlValues& cv, int referenceGroup, int index) {
  if (!groupIndexOk(index) || !referenceGroupOk(referenceGroup)) return std::nullopt;
  const int w1 = m[index + layout::kSynth1] & 0xFF;
  const int r = (m[index + layout::kSynth0] & 0xFF) * 64 + w1 / 4;
  const int mult = multiplier(m);
  if (r == kNoFrequencyR || !frequenciesReadable(m, cv)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (cv.referenceDividers[static_cast<std::size_t>(i)] != r) continue;
    const int n = (w1 % 4) * 256 + (m[index + layout::kSynth2] & 0xFF);
    const double t = static_cast<double>(cv.prescalerModulus * n + (m[index + layout::kSynth3] & 0xFF) / 2);
    // x = v / ref is taken for T from T - 0.1 (floor(x + 0.1) = T) up to
    // T + 0.13 (the grid tolerance), and v = (f + IF) / M on the RX half.
    const double ref = referenceFrequency(referenceGroup, i);
    const double shift = isReceiveSide(index) ? static_cast<double>(cv.receiverIf) : 0;
    return FrequencySpan{(t - kRoundingOffset) * ref * mult - shift, (t + kGridTolerance) * ref * mult - shift};
  }
  return std::nullopt;
}

}  // namespace trp520
