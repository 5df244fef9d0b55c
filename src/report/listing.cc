#include "report/listing.h"

#include "codec/cp437.h"
#include "codec/escp_text.h"
#include "datamemory/layout.h"
#include "dataset/channel_fields.h"
#include "dataset/field_descriptions.h"
#include "dataset/number_format.h"
#include "dataset/radio_fields.h"
#include "report/paper_column.h"

namespace trp520 {
namespace {

// The pieces of a listing as a printer takes them, and the column the
// paper is at.
class Paper {
 public:
  explicit Paper(const ListingPieceTaker& take) : take_(take) {}
  void write(std::string_view text) {
    // A printer takes no empty write.
    if (text.empty()) return;
    col_.advance(text);
    take_(ListingPiece::Kind::Text, text);
  }
  void endLine() { write("\r\n"); }
  void writeAtColumn(int col, std::string_view text) {
    write(col_.padTo(col));
    write(text);
  }
  void control(std::string_view bytes) { take_(ListingPiece::Kind::Control, bytes); }

 private:
  const ListingPieceTaker& take_;
  PaperColumn col_;
};

void header(Paper& paper, const DataSetState& data, std::string_view fileName) {
  paper.writeAtColumn(27, "Radio Movel  TR 520/TR 510");
  paper.endLine();
  paper.endLine();
  paper.write("Arquivo: ");
  paper.write(cp437::fromUtf8(fileName));
  paper.writeAtColumn(48, "DATA: ");
  paper.write(data.memoryDate);
  paper.write(" HORA: ");
  paper.write(data.memoryTime);
  paper.endLine();
  paper.write(layout::comment(data.mem));
  paper.endLine();
  paper.endLine();
  paper.endLine();
}

// One line each, the last without its line end; the TX disable timer's
// line is empty.
void radioParameters(Paper& paper, const DataSetState& data) {
  for (int n = kFirstRadioField; n <= kLastRadioField; ++n) {
    const RadioField f = radioFieldAt(data, n);
    paper.write(radioFieldLabel(f));
    paper.write(radioFieldText(data, f));
    if (n != kLastRadioField) paper.endLine();
  }
  paper.endLine();
  paper.endLine();
  paper.endLine();
}

void headings(Paper& paper) {
  paper.writeAtColumn(56, "Brs Exc TX   TX  Mon Alm");
  paper.endLine();
  paper.write("          Can   Freq RX    Freq TX   CP  RX    CP  TX  Rev Var D/O H/CP D/G Son");
  paper.endLine();
  paper.write("          ---  ---------  --------- --------  -------- --- --- --- ---- --- ---");
  paper.endLine();
}

// One 80-character line: the channel, the two frequencies, the CP mode
// and code of each direction and the six option bits.
void channel(Paper& paper, const DataSetState& data, int k) {
  const ChannelView view(data, k);
  paper.write("_________");
  paper.write("  " + formatFixed(k, 2, 0) + " ");
  for (ChannelField f : channelValueFields()) {
    if (f != ChannelField::RxFrequency) paper.write(f == ChannelField::MonitorDisable ? "  " : " ");
    const bool mode = f == ChannelField::RxCpMode || f == ChannelField::TxCpMode;
    if (mode && !view.applies(f)) {
      // A blank, then "N/D ": five columns like every mode.
      paper.write(" ");
      paper.write("N/D ");
      continue;
    }
    paper.write(view.text(f, ValueForm::Printer));
  }
  paper.endLine();
}

}  // namespace

std::vector<ListingPiece> listing(const DataSetState& data, std::string_view fileName) {
  std::vector<ListingPiece> pieces;
  writeListing(data, fileName, [&pieces](ListingPiece::Kind kind, std::string_view bytes) {
    pieces.push_back({kind, std::string(bytes)});
  });
  return pieces;
}

void writeListing(const DataSetState& data, std::string_view fileName, const ListingPieceTaker& take) {
  Paper paper(take);
  const bool compressed = layout::comment(data.mem).front() == '%';
  if (compressed) paper.control(escp::kCondensedStart);
  header(paper, data, fileName);
  radioParameters(paper, data);
  headings(paper);
  // Every channel whose receive words hold a frequency, within the
  // configuration or not: the listing shows what the file holds.
  for (int k = layout::kFirstChannel; k <= layout::kLastChannel; ++k)
    if (channelListed(data, k)) channel(paper, data, k);
  paper.write("\f");
  if (compressed) paper.control(escp::kCondensedEnd);
}

}  // namespace trp520
