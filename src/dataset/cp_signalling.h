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
// Pure: the screens' entries of modes and codes are in editor/cp_entries.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datamemory/data_memory.h"
#include "dataset/fields.h"

namespace trp520 {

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
// The mode the channel screen can set whose screen words are `words`
// (compared as dataset/screen_words.h folds them: "ext+ com cp" is "Ext+
// com  CP"): 0 to 5, 9 to 11 and 13 to 15. Modes 6, 7, 8 and 12 come only
// from a file, and no word names them. Nothing for other words.
std::optional<int> cpModeNamed(std::string_view words);
// Those modes' words for a message: "----, CP, CPD, CPDI, Ext+, Ext-, Ext+
// com CP, ...".
std::string cpModeWordList();

// The codes encodeCpCode takes for `mode`, in words: "0 a 38", "000 a
// 777, cada digito de 0 a 7", "0 a 255".
std::string cpCodeRangeText(int mode);

}  // namespace cp
}  // namespace trp520
