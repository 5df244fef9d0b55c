/*
 * Answers for a field of any group by visiting the DataField variant and passing the call to the
 * functions of that group. Texts come back in the group's exact screen form and are then tidied by
 * screenWords, except for the comment. The channel lists rest on channelListed and the configured
 * count, and fieldsOf builds on them; normalise alone changes the data set.
 */
#include "dataset/field_model.h"

#include "codec/cp437.h"
#include "datamemory/layout.h"
#include "dataset/channel_fields.h"
#include "dataset/control_fields.h"
#include "dataset/radio_fields.h"
#include "dataset/screen_words.h"

namespace trp520 {
namespace {

// Joins several lambdas into one visitor; the using declaration puts their call operators in one
// overload set. Where a lambda naming the type and one taking auto fit equally well, the named one
// wins.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

const FieldDescription& describe(const DataField& f) {
  // The return types are spelled out because a lambda without one would return a copy, and the
  // reference handed to the caller would dangle.
  return std::visit(Overloaded{[](const ChannelFieldOf& c) -> const FieldDescription& { return describe(c.field); },
                               [](auto g) -> const FieldDescription& { return describe(g); }},
                    f);
}

FieldState fieldState(const DataSetState& d, const DataField& f) {
  return std::visit(Overloaded{[&](RadioField r) { return radioFieldState(d, r); },
                               [&](const ChannelFieldOf& c) { return channelFieldState(d, c.channel, c.field); },
                               [](auto) { return FieldState{}; }},
                    f);
}

std::string shownValue(const DataSetState& d, const DataField& f) {
  return std::visit(
      Overloaded{[&](HeaderField h) {
                   // The comment keeps its blanks: they are characters of the radio.
                   const std::string text = headerFieldText(d, h);
                   return h == HeaderField::Comment ? cp437::toUtf8(text) : screenWords(text);
                 },
                 [&](ControlField c) { return screenWords(controlFieldText(d, c)); },
                 [&](RadioField r) { return screenWords(radioFieldText(d, r)); },
                 [&](const ChannelFieldOf& c) { return shownValue(ChannelView(d, c.channel), c.field); }},
      f);
}

std::string shownValue(const ChannelView& channel, ChannelField f) {
  return screenWords(channel.text(f, ValueForm::Screen));
}

std::vector<int> channelsInUse(const DataSetState& d) {
  std::vector<int> out;
  // Both limits hold, so a count above kLastChannel reads no further than that channel and a count
  // of 0 gives an empty list.
  for (int k = layout::kFirstChannel; k <= layout::kLastChannel && k <= d.channelCount; ++k)
    if (channelListed(d, k)) out.push_back(k);
  return out;
}

std::vector<int> channelsBeyondConfiguration(const DataSetState& d) {
  std::vector<int> out;
  // Takes up where channelsInUse stops: with a count of 20 it starts at 21. The check against
  // kFirstChannel matters only for a negative count.
  for (int k = d.channelCount + 1; k <= layout::kLastChannel; ++k)
    if (k >= layout::kFirstChannel && channelListed(d, k)) out.push_back(k);
  return out;
}

std::vector<DataField> fieldsOf(const DataSetState& d) {
  // The header fields are named here instead of taken from headerFields(), since the comment has
  // to come last.
  std::vector<DataField> out{HeaderField::Date, HeaderField::Time};
  for (ControlField c : controlFields()) out.emplace_back(c);
  for (RadioField r : radioFields())
    if (radioFieldState(d, r).offered) out.emplace_back(r);
  for (int k : channelsInUse(d))
    for (ChannelField c : channelValueFields()) out.emplace_back(ChannelFieldOf{k, c});
  out.emplace_back(HeaderField::Comment);
  return out;
}

void normalise(DataSetState& d) {
  normaliseRadioFields(d);
  // Runs to kLastChannel whatever channelCount says, so listed channels beyond the configuration
  // are forced too.
  for (int k = layout::kFirstChannel; k <= layout::kLastChannel; ++k)
    if (channelListed(d, k)) normaliseChannel(d, k);
}

}  // namespace trp520
