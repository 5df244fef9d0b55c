// CP signalling of one direction of a channel: the mode in bits 0-3 of the
// signalling word (12k+4 TX, 12k+10 RX) and the code in the code word
// (12k+5 TX, 12k+11 RX).
//
// Modes: 0 none, 1 analog CP (tone 0..38), 2 CPD and 3 CPDI (digital:
// three octal digits, typed and shown as decimal digits), 4 Ext+ and 5
// Ext- (0..255); 8 and above is an external signalling with a CP kind:
// polarity "+" below 12, "-" from 12, kind = mode mod 4. A digital code is
// 9 bits: its high bit is bit 7 of the signalling word, the low 8 bits the
// code word. For TX with an analog mode bit 7 is "Brst rev TX" instead.
//
// The first half works on a DataMemory alone; the second half is the
// screen side (work.cp, the navigator's stop marker, beeps, the output
// device, typed codes).
#pragma once

#include <string>

#include "console/console.h"
#include "datamemory/data_memory.h"
#include "editor/field_rendering.h"

namespace trp520 {

// The two halves of a channel record: transmit and receive.
enum class Direction { Tx, Rx };

namespace cp {

int signallingIndex(int channel, Direction d);
int codeIndex(int channel, Direction d);

bool isAnalogMode(int mode);   // 1, 9, 13
bool isDigitalMode(int mode);  // mode mod 4 is 2 or 3
int cpModeOf(const DataMemory& m, int channel, Direction d);

// The mode as the screen shows it ("Ext+ com  CP") or the printer prints
// it (5 characters: " ----", "+  CP"). Modes 6 and 7 have no name.
std::string cpModeText(int mode, bool printer);

// Puts `mode` in bits 0-3, keeps bits 4-6, clears bit 7 and the code word.
void changeCpMode(DataMemory& m, int channel, Direction d, int mode);
// The next mode inside its group: 0..5, 9..11, 13..15.
int steppedCpMode(int mode);
// Below 8 -> 9, 8..11 -> 13, 12..15 -> 0.
int jumpedCpMode(int mode);

// Mode change to the stepped mode; on TX an analog result sets burst
// reverse.
void stepCpMode(DataMemory& m, int channel, Direction d);
// Mode change to the jumped mode. A remote radio has no external
// signalling with a CP kind (externalCpModesAllowed): nothing changes and
// false is returned. On TX an analog mode sets burst reverse afterwards,
// refused or not.
bool jumpCpModeGroup(DataMemory& m, int channel, Direction d);
// Whether the modes 9 to 15 (external signalling with a CP kind) can be
// reached: not on the remote radio.
bool externalCpModesAllowed(const DataMemory& m);
// The mode change a step, a jump or a copy makes, to `mode`: on TX an
// analog mode sets burst reverse.
void selectCpMode(DataMemory& m, int channel, Direction d, int mode);

struct CpCodeValue {
  int mode = 0;
  int value = 0;
};
CpCodeValue decodeCpCode(const DataMemory& m, int channel, Direction d);
// Three digits: 5 -> "005", 754 -> "754".
std::string cpCodeText(int value);
// Stores `value` as a code of `mode` when it fits the mode's range and
// returns true; otherwise changes nothing and returns false. Mode 0
// stores 0 whatever the value.
bool encodeCpCode(DataMemory& m, int channel, Direction d, int mode, int value);
// The codes encodeCpCode takes for `mode`, in words: "0 a 38", "000 a
// 777, cada digito de 0 a 7", "0 a 255".
std::string cpCodeRangeText(int mode);

// Screen side, on work.channel.currentChannel.

// The CP renderers of the channel fields (editor/field_rendering.h).
// REQUIRES: work.channel.workFrequency holds the direction's frequency.
// Writes the mode, or "N/D " when there is no frequency and then FORCES
// mode and code to 0; sets work.cp.cpMode, the stop marker and blankCount.
void renderCpMode(const FieldRendering& f, Direction d);
// Writes "N/D" or the three-digit code; sets cpMode, cpCode, stop marker.
void renderCpCode(const FieldRendering& f, Direction d);

// The entries of the channel screen: they ask on `con` (beeping at a code
// the mode refuses) and change the current channel's words in `m` and the
// working values in `w`.
//
// Asks for a code at (row, 29) until one fits work.cp.cpMode.
void codeInput(Console& con, DataMemory& m, EditorWork& w, Direction d, int row);
// "I" on the TX mode: RX mode and code into TX, then the cursor to the
// next field that applies (TX code, burst reverse or scan exclusion).
// `row` is the row of the field "I" was given on.
void copyRxSignalling(Console& con, DataMemory& m, EditorWork& w, int row);
// "I" on the TX code; a code TX refuses is asked for on `row`.
void copyRxCode(Console& con, DataMemory& m, EditorWork& w, int row);


}  // namespace cp
}  // namespace trp520
