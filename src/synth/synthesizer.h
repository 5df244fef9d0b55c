// Frequencies <-> synthesizer words (reference divider R, main counter N,
// swallow counter A) for the control data of the radio type in use. Pure
// arithmetic: the rows the screen shows are described by the results and
// written by a thin caller (editor/synth_messages.h).
#pragma once

#include <optional>
#include <string_view>

#include "datamemory/data_memory.h"
#include "synth/control_values.h"

namespace trp520 {

// The bands the radio takes, in MHz: UHF above 400 and below 514 (both
// limits outside the band), VHF from 128 to 176 (both inside).
inline constexpr double kUhfLowMhz = 400.0, kUhfHighMhz = 514.0;
inline constexpr double kVhfLowMhz = 128.0, kVhfHighMhz = 176.0;

// Oscillator, prescaler and receiver IF from words 10 and 11.
void loadControlValues(const DataMemory& m, ControlValues& cv);

// Whether words 10 and 11 select entries 1 to 6 of the oscillator,
// prescaler and receiver IF tables.
bool selectsControlTableEntries(const DataMemory& m);
// Whether the control data can turn synthesizer words into frequencies at
// all: table entries selected and a VCO multiplier other than 0. Without
// them every frequency shows as none, whatever the words hold.
bool controlDataUsable(const DataMemory& m);
// The same for the control values in force (loadControlValues ran).
bool frequenciesReadable(const DataMemory& m, const ControlValues& cv);

// Which of the two control-data checks passed for at least one reference.
struct DividerCheck {
  bool oscillatorOk = true;
  bool ifOk = true;
};
// What the control data screen says of a check that passed for none.
inline constexpr std::string_view kOscillatorCheckWarning = "Verificar dados de Oscilador de Ref. e Frequencias.";
inline constexpr std::string_view kIfCheckWarning = "Verificar dados de F.I. e Oscilador de Ref.";
// The four reference dividers for `referenceGroup` (1 or 5) and the
// oscillator; REQUIRES: loadControlValues ran for the current words.
DividerCheck computeReferenceDividers(int referenceGroup, ControlValues& cv);

// What encodeFrequency leaves on row 11.
enum class Row11 { Untouched, Blank, Overflow };  // Overflow: "n>1023"

// Why encodeFrequency refused a frequency (None when it accepted).
enum class FrequencyRefusal {
  None,
  OutOfBand,      // outside both bands, or it would be stored outside them
  OffGrid,        // no reference frequency in use has it on its grid
  Overflow,       // on a grid, but the main counter would pass 1023 ("n>1023")
  NotLoadable,    // on a grid, but the divider words cannot hold it
  NoControlData,  // the control data convert no frequency at all
};

struct EncodeResult {
  bool accepted = false;
  Row11 row11 = Row11::Untouched;
  FrequencyRefusal refusal = FrequencyRefusal::None;
};
// Encodes `mhz` into the four words from `index` (12c for TX, 12c+6 for
// RX); 0 removes the frequency. Writes the words only when accepted.
EncodeResult encodeFrequency(DataMemory& m, const ControlValues& cv, int referenceGroup, int index,
                             double mhz);
// The frequency held by the four words from `index`, in MHz; 0 for none.
double decodeFrequency(const DataMemory& m, const ControlValues& cv, int index);

// The frequencies around the words from `index` that encodeFrequency
// stores as those words through the first reference with their divider,
// were no reference before it to fit them: [low, high) in MHz, the
// tolerance about that reference's grid point. A typed frequency in it
// gives back the words unless an earlier reference takes it. Nothing for
// words that hold no frequency or a divider of no reference in use.
struct FrequencySpan {
  double low = 0, high = 0;
};
std::optional<FrequencySpan> typedSpanOf(const DataMemory& m, const ControlValues& cv, int referenceGroup, int index);

}  // namespace trp520
