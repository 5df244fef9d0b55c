// What a data set means, field by field: the one place the screens, the
// listing and the commands take a field's value, whether it applies and
// why not, and the forced values of the fields that do not apply. The
// field groups have their own headers (control_fields.h, radio_fields.h,
// channel_fields.h) with the screens' exact texts; this one answers for
// any field of any group, in the screens' words.
//
// A data set is shown the same before and after normalise: every value
// and rule is a function of the words alone. normalise brings the words a
// rule forces into line, as drawing every screen or printing the listing
// does, so two data sets that show the same mean the same to the radio.
//
// Pure: no screen, no file.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "dataset/channel_fields.h"
#include "dataset/data_set.h"
#include "dataset/field_descriptions.h"
#include "dataset/fields.h"

namespace trp520 {

// A field of channel `channel` (1..99).
struct ChannelFieldOf {
  int channel = 0;
  ChannelField field = ChannelField::RxFrequency;
  bool operator==(const ChannelFieldOf&) const = default;
};

// Any field of a data set.
using DataField = std::variant<HeaderField, ControlField, RadioField, ChannelFieldOf>;

const FieldDescription& describe(const DataField& f);
FieldState fieldState(const DataSetState& d, const DataField& f);

// The field as the screens show it, in UTF-8, the blanks around it trimmed
// and each run of blanks inside it one blank: "sim", "455.0125", "Ext+ com
// CPD", "0.5 min", "N/D sem a tecla de varredura" for a radio parameter
// that does not apply, "N/D" for a channel's field; the comment's 80
// characters as they are; empty for a field that is not offered.
std::string shownValue(const DataSetState& d, const DataField& f);
// The same for a field of a channel whose words are read once, for a
// caller that shows many fields of it (a table row, a comparison).
std::string shownValue(const ChannelView& channel, ChannelField f);

// The channels in use (their receive words hold a frequency: the listing
// prints them) within the configuration, in ascending order.
std::vector<int> channelsInUse(const DataSetState& d);
// Those in use above the configuration's channel count (from a file
// written with a larger configuration): the listing prints them too, but
// no screen shows them and a radio of this configuration never uses them.
std::vector<int> channelsBeyondConfiguration(const DataSetState& d);

// Every field the screens offer for this data set, in a fixed order: the
// date and time, the radio and its control data, the radio parameters in
// screen order, the value fields of each channel in use within the
// configuration, the comment last.
std::vector<DataField> fieldsOf(const DataSetState& d);

// Forces what no field that does not apply may hold, as printing the
// listing does: the radio parameters, then every channel the listing
// prints (channels out of use keep their words).
void normalise(DataSetState& d);

}  // namespace trp520
