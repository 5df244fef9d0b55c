/*
 * Turns the radio, control data, date, time and comment of a data set into the texts the screens
 * write. Each call reads the state it is given and changes nothing. Blanks appended to a value are
 * part of the text.
 */
#include "dataset/control_fields.h"

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/number_format.h"

namespace trp520 {

std::string referenceFrequencyText(int index) {
  float mhz = 0;
  // An index outside the table leaves mhz at 0, so the text shows zero; the caller's group + 3 may
  // run past the end. Entry 0 counts as outside too.
  if (index >= 1 && index < static_cast<int>(tables::kReferenceFrequencies.size()))
    mhz = tables::kReferenceFrequencies[static_cast<std::size_t>(index)];
  const float khz = mhz * 1000.0f;
  return formatFixed(static_cast<double>(khz), 10, 7) + "    ";
}

std::string controlFieldText(const DataSetState& d, ControlField f) {
  const ControlValues& cv = d.control;
  switch (f) {
    case ControlField::Radio: return layout::isRemote(d.mem) ? "TR 520/510 remoto" : "TR 520/510";
    case ControlField::Configuration: return std::to_string(d.channelCount) + " canais";
    case ControlField::ReferenceFrequencies: {
      std::string text;
      for (int i = 0; i < 4; ++i) text += referenceFrequencyText(d.referenceGroup + i);
      return text;
    }
    case ControlField::ReferenceOscillator: return formatPlain(cv.oscillatorFrequency) + "       ";
    case ControlField::Prescaler: return formatPlain(cv.prescalerModulus) + " ";
    case ControlField::ReceiverIf: return formatPlain(cv.receiverIf) + "    ";
    // The integer division drops the low four bits: a word of 0x53 gives 5.
    case ControlField::VcoMultiplier: return formatPlain(d.mem[layout::kIfMultiplier] / 16);
  }
  return "";
}

std::string headerFieldText(const DataSetState& d, HeaderField f) {
  switch (f) {
    case HeaderField::Date: return d.memoryDate;
    case HeaderField::Time: return d.memoryTime;
    case HeaderField::Comment: return layout::comment(d.mem);
  }
  return "";
}

}  // namespace trp520
