// The renderers of one channel (work.channel.currentChannel), drawn by
// the channel parameters screen and printed by the listing: the
// frequencies, the CP signalling and the six option bits. Each writes one
// value to the output device in its screen or printer form and applies the
// field's rules, FORCING the bits of a field that does not apply
// (editor/field_rendering.h); the screen adds the labels and the reasons
// for "N/D".
#pragma once

#include <functional>

#include "dataset/fields.h"
#include "editor/cp_entries.h"  // Direction
#include "editor/field_rendering.h"

namespace trp520 {

// Two blanks and the frequency as "###.####"; on the screen seven blanks
// and a line end follow. Sets work.channel.workFrequency.
void renderFrequency(const FieldRendering& f, Direction d);
// REQUIRES: work.channel.workFrequency holds the direction's frequency.
void renderCpMode(const FieldRendering& f, Direction d);
void renderCpCode(const FieldRendering& f, Direction d);
void renderBurstReverse(const FieldRendering& f);
void renderScanExclusion(const FieldRendering& f);
void renderTxDo(const FieldRendering& f);
void renderTxHcp(const FieldRendering& f);
void renderMonitorDisable(const FieldRendering& f);
void renderExternalAlarm(const FieldRendering& f);

// Every value field of the channel, RX frequency to external alarm, in
// the order the screen first draws them and the listing prints them:
// each renderer gets the frequency of its direction as the screen hands
// it (rxFrequency and txFrequency as the frequency fields leave them),
// and the option renderers run after the CP ones, TX D/O before TX H/CP
// before the monitor. `before` runs ahead of each field's renderer (the
// listing writes its blanks there).
void renderChannelFields(const FieldRendering& f, const std::function<void(ChannelField)>& before);

}  // namespace trp520
