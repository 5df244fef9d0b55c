// The fields of a channel in the model: for each, whether it applies to
// the channel and why not ("N/D"), the text the channel screen and the
// listing write for it, what the screen writes after it, and the value
// its bits are held at where it does not apply.
//
// Every answer is a function of the words alone: the rules test the
// channel's frequencies (a side without one has no CP mode, no code and no
// option of its own), its TX CP mode, the remote radio, and TX D/O and TX
// H/CP as their fields leave them. So a channel shows the same before and
// after normaliseChannel, in whatever order its fields are drawn.
//
// While the control data read no frequency at all (dataset/loading.h
// refuses such a file, but the control data screen can make one), every
// side shows none, and nothing is forced: "none" then says nothing about
// what the channel holds.
//
// Pure: no screen, no file.
#pragma once

#include <string>

#include "dataset/data_set.h"
#include "dataset/fields.h"

namespace trp520 {

// The two forms of a value: the channel screen's, and the listing's (80
// columns of a printer: a frequency without the blanks the screen adds, a
// CP mode in five columns, " ----", "+ CPD").
enum class ValueForm { Screen, Printer };

// The frequency of one side of channel k, in MHz as the screen shows it;
// 0 for none.
double channelFrequency(const DataSetState& d, int k, Direction side);
// A channel the listing prints, and the comparison and the channel table
// count as in use: its receive words hold a frequency.
bool channelListed(const DataSetState& d, int k);

FieldState channelFieldState(const DataSetState& d, int k, ChannelField f);

// The value as the screen (or the listing) writes it, in code page 437:
// "  450.0125" (and 7 blanks on the screen), "Ext+ com  CP", "023", "sim",
// "N/D" (the screen's "N/D " and the listing's " N/D " for a CP mode).
// The channel number is in the plain number format (" 7 ").
std::string channelFieldText(const DataSetState& d, int k, ChannelField f, ValueForm form);
// What the screen writes after the value: why the field does not apply
// (" s/ 1 canal de recepcao  ", " sem TX D/O selecionado  ") or the blanks
// that cover what the row held. Empty for the number and the frequencies.
std::string channelFieldNote(const DataSetState& d, int k, ChannelField f);

// One channel of a data set with what its rules test read from its words
// once: for a caller that takes many fields of one channel (a listing
// line, a table row, the comparison of two channels). Each answer is the
// one of the function above of the same name. Holds `d` by reference:
// REQUIRES: `d` outlives the view and its words do not change meanwhile.
class ChannelView {
 public:
  ChannelView(const DataSetState& d, int k);

  const DataSetState& dataSet() const { return d_; }
  int channel() const { return rules_.channel; }
  // Whether the field applies: channelFieldState(...).applies without the
  // words of why not.
  bool applies(ChannelField f) const;
  FieldState state(ChannelField f) const;
  std::string text(ChannelField f, ValueForm form) const;
  std::string note(ChannelField f) const;

  // What the rules of a channel test, as its fields leave it.
  struct Rules {
    int channel = 0;
    double rx = 0, tx = 0;  // MHz, 0 for none
    int rxMode = 0, txMode = 0;
    bool remote = false;
    int txDo = 0, txHcp = 0;  // TX D/O and TX H/CP as their fields leave them: off where they do not apply
  };

 private:
  const DataSetState& d_;
  Rules rules_;
};

// What drawing field `f` of channel k forces into its words: a side
// without a frequency gets mode 0 and no code, an option that does not
// apply is off. Burst reverse is never forced: bit 7 belongs to the code
// of the other modes.
void normaliseChannelField(DataSetState& d, int k, ChannelField f);
// Every field of channel k, as drawing it or printing its line does.
void normaliseChannel(DataSetState& d, int k);

}  // namespace trp520
