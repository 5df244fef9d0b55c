// The radio parameters (words 2 and 4 to 9) in the model: for each field,
// whether it applies to a data set and why not ("N/D"), the text the
// radio parameters screen and the listing write for it, the value its
// bits are held at where it does not apply, and the checks of a change.
//
// Every answer is a function of the data set's words alone. The rules test
// the option keys, the priority channels and two scan bits as the fields
// before them leave them (fields 5 and 6 correct the option keys, field 8
// holds the priority CP scan off without a scan key, ...): they are taken
// so here, whatever the words hold now, so no field depends on another
// having been drawn first, and a data set shows the same before and after
// normaliseRadioFields.
//
// Pure: no screen, no file.
#pragma once

#include <string>

#include "datamemory/data_memory.h"
#include "dataset/data_set.h"
#include "dataset/fields.h"

namespace trp520 {

// The radio parameters screen counts its fields 3 to 19 (row = number + 5).
constexpr int kFirstRadioField = 3;
constexpr int kLastRadioField = 19;

// The field the radio parameters screen shows at `number` (3..19): on the
// remote radio the key states, elsewhere the option keys, at 5 and 6.
RadioField radioFieldAt(const DataSetState& d, int number);
// The screen's number of a field (the option key and the key state that
// take its place share one).
int radioFieldNumber(RadioField f);

FieldState radioFieldState(const DataSetState& d, RadioField f);

// The label as the screen and the listing write it, padded with blanks to
// the 23 columns before the value ("Bip tecla:" and 13 blanks); empty for
// the TX disable timer, which shows nothing.
std::string radioFieldLabel(RadioField f);
// What the screen and the listing write after the label, in code page
// 437 with the blanks that cover the longest value: "sim" and 28 blanks,
// " 0.5 min ", "tecla de canal" and 19 blanks, or the "N/D" message ("N/D
// sem a tecla de varredura" and 4 blanks). Empty for the TX disable timer
// and for a field that is not offered.
std::string radioFieldText(const DataSetState& d, RadioField f);

// What drawing the screen's field `number` (3..19) forces into the words:
// the forced value of a field that does not apply; the TX disable timer
// (word 2) at 0; the option keys corrected to codes 1 to 6, fixed on the
// remote radio (scan and exclusion) and in the 2-channel configuration
// (both disabled); the key state bits cleared on any radio but the remote.
void normaliseRadioFieldNumber(DataSetState& d, int number);
// Fields 3 to 19 in order, as drawing the whole screen or printing the
// listing does.
void normaliseRadioFields(DataSetState& d);

// The working values the rules test, as the fields before them leave them.
struct OptionKeys {
  int key1 = 0, key2 = 0;  // key-function codes (layout::kKeyScan, ...)
};
// As fields 5 and 6 leave them.
OptionKeys optionKeys(const DataSetState& d);
struct PriorityChannels {
  int first = 0, second = 0;  // 0 none, 1..99 a channel, above 99 the channel key
};
// As fields 9 and 10 leave them.
PriorityChannels priorityChannels(const DataSetState& d);

// The checks and steps of a change, as the screen makes it.
//
// Two keys may share only "desabilitado", and an exclusion key needs a
// scan key on the other key.
bool optionKeysAllowed(int key1, int key2);
// Steps one option key (1: key 1, 16: key 2) of word 8 until the pair is
// allowed, and returns the new pair. For every code of the other key some
// code of the stepped key is allowed, so this ends within one turn of the
// six codes.
OptionKeys stepOptionKey(DataMemory& m, int step);
// A priority channel the screen takes in a configuration of
// `channelCount` channels: 0 (none), a channel of the configuration, or
// 100 (the channel key).
bool priorityChannelAllowed(long long value, int channelCount);
// The two priority channels must differ unless they are "nenhum".
bool priorityChannelsAllowed(int channel, int other);
// The next code of the TX timer (0.5 to 3.0 minutes, 5.0, then 0.5 again;
// a stored 0 steps to 0.5) and of the return to scan after RX (0.0 to
// 3.0 seconds, 4.0, then 0.0).
int steppedTimerCode(int code);
int steppedDelayCode(int code);

}  // namespace trp520
