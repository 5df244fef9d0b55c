// The fields of a data set by key, and their values as text, for scripts
// and the data set's text form (trp520 get, set, export --all, import):
// the description's key (dataset/field_descriptions.h) for the date and
// time, the radio and its control data, the radio parameters and the
// comment; "canal.K." and the field's key for a field of channel K
// ("canal.7.freq_rx"). Keys are lower case ASCII and never change with the
// screens. The TX disable timer, which no screen shows, has no key. Pure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/channel_fields.h"
#include "dataset/field_model.h"

namespace trp520 {

// REQUIRES: `f` has a key (not the TX disable timer, not a channel's number).
std::string keyOf(const DataField& f);

// What a key names in a data set.
struct KeyLookup {
  enum class Outcome {
    Field,                 // `field`
    Channel,               // "canal.K": all the fields of channel `channel`
    Unknown,               // no field has that key
    BeyondConfiguration,   // a channel's key above the configuration's count (`channel`)
  } outcome = Outcome::Unknown;
  DataField field = HeaderField::Date;
  int channel = 0;
};
KeyLookup lookUpKey(const DataSetState& d, std::string_view key);

// Why a key names no field of `d`, in the program's words: "chave
// desconhecida (as mais proximas: bip_tecla, bip_apf, bip_prioridade)",
// "canal 21 alem da configuracao de 20 canais", "um canal, nao um campo
// (canal.7.freq_rx, ...)". REQUIRES: the lookup of `key` in `d` found no
// field.
std::string keyProblem(const DataSetState& d, std::string_view key, const KeyLookup& lookup);


// The keys fewest edits away from `key`, nearest first: the nearest, and
// up to `count` in all of those a few edits away. Among the data set's own
// keys and those of one channel: the one `key` names by its number
// ("canal.7..."), if the configuration has it, else channel 1.
std::vector<std::string> nearestKeys(const DataSetState& d, std::string_view key, std::size_t count);
std::vector<std::string> nearestKeys(const std::vector<std::string>& keys, std::string_view key, std::size_t count);

// A field's value as the keys give it, in UTF-8: what the screens show
// (dataset/field_model.h, shownValue), "N/D" alone for a field that does
// not apply or is not offered here, a frequency in the figures that read
// back as its very words (dataset/table_frequency.h: "450.07438"), the
// comment in double quotes without the blanks that fill it to 80
// characters.
std::string keyValue(const DataSetState& d, const DataField& f);
// The same for a field of a channel whose words are read once.
std::string keyValue(const ChannelView& channel, ChannelField f);
// "KEY = VALUE", without a line end.
std::string keyLine(const DataSetState& d, const DataField& f);

// The "KEY = VALUE" lines of one data set, for a caller that writes many
// (trp520 get, the text form): a channel's words are read once for the
// fields of it that follow one another. Holds `d` by reference:
// REQUIRES: `d` outlives it and its words do not change meanwhile.
class KeyLines {
 public:
  explicit KeyLines(const DataSetState& d) : d_(d) {}
  // Appends the line of `f` to `out`, without a line end.
  void append(std::string& out, const DataField& f);

 private:
  const DataSetState& d_;
  std::optional<ChannelView> channel_;  // the channel of the last field, if it was one's
};

}  // namespace trp520
