#include "dataset/table_frequency.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "dataset/number_format.h"
#include "dataset/number_reading.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

std::string trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// k / 10^decimals written out: 4503744, 4 -> "450.3744".
std::string decimalText(long long k, int decimals) {
  const auto places = static_cast<std::size_t>(decimals);
  std::string digits = std::to_string(k);
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  const std::size_t point = digits.size() - places;
  return digits.substr(0, point) + "." + digits.substr(point);
}

class WordsKept {
 public:
  WordsKept(const DataSetState& data, int index) : data_(data), scratch_(data.mem), index_(index) {}

  // Whether `text`, typed at the channel screen (or read from a table),
  // is stored as the words the data set holds.
  bool by(const std::string& text) {
    const std::optional<double> mhz = parseNumber(text);
    if (!mhz) return false;
    const EncodeResult r = encodeFrequency(scratch_, data_.control, data_.referenceGroup, index_, *mhz);
    if (!r.accepted) return false;
    for (int w = 0; w < 4; ++w)
      if (scratch_[index_ + w] != data_.mem[index_ + w]) return false;
    return true;
  }

 private:
  const DataSetState& data_;
  DataMemory scratch_;
  int index_;
};

double power10(int decimals) { return std::pow(10.0, decimals); }

// The figures of `decimals` decimals from `low` to `high`, nearest to
// `mhz` first.
std::vector<long long> figuresNear(double mhz, double low, double high, int decimals) {
  const double scale = power10(decimals);
  std::vector<long long> ks;
  for (auto k = static_cast<long long>(std::ceil(low * scale)); static_cast<double>(k) <= high * scale; ++k) ks.push_back(k);
  std::stable_sort(ks.begin(), ks.end(), [&](long long a, long long b) {
    return std::fabs(static_cast<double>(a) - mhz * scale) < std::fabs(static_cast<double>(b) - mhz * scale);
  });
  return ks;
}

}  // namespace

std::string tableFrequency(const DataSetState& data, int index) {
  const double mhz = decodeFrequency(data.mem, data.control, index);
  const std::string shown = trimmed(formatFixed(mhz, 8, 4));
  if (mhz == 0) return shown;
  WordsKept kept(data, index);
  if (kept.by(shown)) return shown;
  // What the screen stores as these words lies in this span, if anywhere.
  const std::optional<FrequencySpan> span = typedSpanOf(data.mem, data.control, data.referenceGroup, index);
  if (!span) return shown;
  // More decimals that still show as the screen shows the frequency.
  const double half = 0.5 / power10(4);
  const double low = std::max(mhz - half, span->low), high = std::min(mhz + half, span->high);
  for (int decimals = 5; decimals <= 6 && low < high; ++decimals) {
    for (long long k : figuresNear(mhz, low, high, decimals)) {
      const std::string text = decimalText(k, decimals);
      if (trimmed(formatFixed(*parseNumber(text), 8, 4)) == shown && kept.by(text)) return text;
    }
  }
  // The nearest figure that the screen stores as these words.
  for (int decimals = 4; decimals <= 6; ++decimals)
    for (long long k : figuresNear(mhz, span->low, span->high, decimals))
      if (const std::string text = decimalText(k, decimals); kept.by(text)) return text;
  return shown;
}

}  // namespace trp520
