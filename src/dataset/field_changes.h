// Changes to the fields of a data set, each given in the screens' words
// ("sim", "450.0125", "Ext+ com CP", "012", "1.0 min", "tecla de canal"),
// made as the screens make them: with their checks (the band and the grids
// of the synthesizer, the codes of each CP mode, the option keys that may
// go together, the priority channels of the configuration, the timer and
// delay steps, the characters of code page 437) and their consequences
// (the field screen drawn before the change and after it: what does not
// apply is forced, a mode change clears the code, the CP mode sets burst
// reverse, a channel is in use once it has an RX frequency). This is what
// trp520 set does, and what the data set's text form is read with.
//
// The changes are made in the order of the screens' fields, whatever the
// order they come in: the control data, the radio parameters top to
// bottom, the channels in ascending order (each from its RX frequency to
// its external alarm), the comment; so a field that depends on another is
// changed after it. The two option keys, and the two priority channels,
// are checked as a pair when both are given. A value equal to what the
// field shows changes nothing and is always taken ("N/D" for a field that
// does not apply): a data set's own values, written back, change nothing.
//
// What no screen changes in a data set that exists is taken only as its
// own value: the date and time (those of the file's saving), the radio
// and its configuration (chosen for a new data set) and the reference
// frequencies (a data file keeps none: they follow from the prescaler).
// The control data change only while no channel is in use, as on the
// control data screen of a new data set, which comes before any channel.
//
// Pure: no screen, no file.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "dataset/field_model.h"
#include "synth/synthesizer.h"

namespace trp520 {

struct FieldChange {
  DataField field;    // one the keys name (dataset/data_set_keys.h)
  std::string value;  // UTF-8; the comment may be in double quotes
};

struct ChangeRefusal {
  std::size_t change = 0;  // its index in the changes given
  // Why, in the screens' words: "nao esta na grade de 6.25 kHz nem de 10
  // kHz nem de 6.382 kHz", "nao se aplica (sem a tecla de varredura)".
  std::string reason;
};

struct ChangesMade {
  // Every change refused, in the order of the changes given. The others
  // are made, each on the data set as the changes before it in the
  // screens' order left it.
  std::vector<ChangeRefusal> refusals;
  // The checks of the reference dividers, once the control data changed
  // (the warnings of the control data screen's rows 22 and 23).
  bool controlDataChanged = false;
  DividerCheck dividers;
};

// REQUIRES: `d` is accepted (dataset/loading.h); no field is given twice.
ChangesMade applyChanges(DataSetState& d, std::span<const FieldChange> changes);

}  // namespace trp520
