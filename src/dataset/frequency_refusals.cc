/*
 * Turns a refusal code into the Portuguese words that follow a typed frequency. Each text but the
 * empty one starts with its own separator, so it can be appended directly to the number. The grid
 * text is built from the reference frequency table, while the band limits are constants written
 * without decimals.
 */
#include "dataset/frequency_refusals.h"

#include <algorithm>
#include <vector>

#include "datamemory/control_tables.h"
#include "dataset/number_format.h"

namespace trp520 {
namespace {

// A reference frequency in kHz as people write it: "6,25", "10", "6,382".
std::string khz(double mhz, char decimalMark) {
  // Three places guarantee a point in the text, where the trimming of zeros stops: 0.01 MHz goes
  // from "10.000" to "10." and then "10", keeping the zero of the ten.
  std::string t = formatDecimals(mhz * 1000.0, 3);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  std::replace(t.begin(), t.end(), '.', decimalMark);
  return t;
}

std::string gridText(int referenceGroup, char decimalMark) {
  std::vector<std::string> grids;
  for (int i = 0; i < 4; ++i) {
    const auto index = static_cast<std::size_t>(referenceGroup + i);
    if (index >= tables::kReferenceFrequencies.size()) break;
    const std::string g = khz(static_cast<double>(tables::kReferenceFrequencies[index]), decimalMark);
    // Grids are compared as written, so frequencies that agree to three decimals of a kHz are
    // named once.
    if (std::find(grids.begin(), grids.end(), g) == grids.end()) grids.push_back(g);
  }
  std::string text = "nao esta na grade de ";
  for (std::size_t i = 0; i < grids.size(); ++i) text += (i ? " kHz nem de " : "") + grids[i];
  return text + " kHz";
}

std::string mhzText(double mhz) { return formatDecimals(mhz, 0); }

}  // namespace

std::string frequencyRefusalText(FrequencyRefusal refusal, int referenceGroup, char decimalMark) {
  switch (refusal) {
    case FrequencyRefusal::None: return "";
    case FrequencyRefusal::OutOfBand:
      return " fora das faixas de UHF (" + mhzText(kUhfLowMhz) + " a " + mhzText(kUhfHighMhz) + " MHz) e VHF (" +
             mhzText(kVhfLowMhz) + " a " + mhzText(kVhfHighMhz) + " MHz)";
    case FrequencyRefusal::OffGrid: return " " + gridText(referenceGroup, decimalMark);
    case FrequencyRefusal::Overflow: return " fora do alcance do sintetizador (n>1023)";
    case FrequencyRefusal::NotLoadable: return " nao cabe nas palavras do sintetizador";
    case FrequencyRefusal::NoControlData: return ": os dados de controle nao convertem frequencias";
  }
  return "";
}

}  // namespace trp520
