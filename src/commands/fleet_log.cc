/*
 * Turns the outcome of programming a radio into text: a line to print, a CSV record and a closing
 * summary. fleetLine and fleetLogRecord read the same FleetRadio and switch on result and check
 * separately, so one outcome does not hide the other. Cells are quoted through csv::writeRecord,
 * whose CR LF is cut off again. FleetTally::add takes one radio at a time, and fleetSummary words
 * the totals it has gathered.
 */
#include "commands/fleet_log.h"

#include "datamemory/csv.h"
#include "platform/clock.h"

namespace trp520::commands {

namespace {

// Only 1 takes the singular: 0 gives "0 radios", 1 gives "1 radio".
std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// A field as a CSV cell of the ";" dialect: quoted only when it must be.
std::string field(const std::string& text) {
  std::string cell = csv::writeRecord({text}, ';');
  cell.resize(cell.size() - 2);  // the record's CR LF
  return cell;
}

}  // namespace

// The result and its reason are joined before field() quotes them, so a ";" in why puts quotes
// around the whole "falhou: ..." cell.
std::string fleetLine(const FleetRadio& r) {
  std::string result;
  switch (r.result) {
    case FleetRadio::Result::Programmed: result = "programado"; break;
    case FleetRadio::Result::Failed: result = "falhou: " + r.why; break;
    case FleetRadio::Result::Interrupted: result = "interrompido"; break;
  }
  std::string check = "-";
  switch (r.check) {
    case FleetRadio::Check::NotAsked: break;
    case FleetRadio::Check::Agreed: check = "conferido"; break;
    case FleetRadio::Check::Differs: check = "diferente: " + count(r.differences, "diferenca", "diferencas"); break;
    case FleetRadio::Check::NotRead: check = "nao conferido: " + r.checkWhy; break;
  }
  // The label brings its own "; ", so a radio without one leaves no empty field in the line. The
  // CSV record differs: it keeps an empty cell there, to hold its nine columns.
  const std::string label = r.label.empty() ? "" : field(r.label) + "; ";
  return sortableDate(r.date) + " " + r.time + "; " + field(r.port) + "; " + label + field(r.file) + "; " + field(result) +
         "; " + std::to_string(r.seconds) + " s; " + field(check);
}

namespace {

std::string record(const std::vector<std::string>& cells, char separator) {
  std::string line = csv::writeRecord(cells, separator);
  line.resize(line.size() - 2);  // the record's CR LF: the log ends its lines itself
  return line;
}

}  // namespace

std::string fleetLogHeader(char separator) {
  return record({"date", "time", "port", "label", "file", "result", "seconds", "verified", "error"}, separator);
}

std::string fleetLogRecord(const FleetRadio& r, char separator) {
  std::string result, verified, error;
  switch (r.result) {
    case FleetRadio::Result::Programmed: result = "programado"; break;
    case FleetRadio::Result::Failed:
      result = "falhou";
      error = r.why;
      break;
    case FleetRadio::Result::Interrupted: result = "interrompido"; break;
  }
  switch (r.check) {
    case FleetRadio::Check::NotAsked: break;
    case FleetRadio::Check::Agreed: verified = "conferido"; break;
    case FleetRadio::Check::Differs:
      verified = "diferente";
      // The programming's reason, when there is one, keeps the error cell; the check's fills it
      // only while it is still empty.
      if (error.empty()) error = count(r.differences, "diferenca", "diferencas");
      break;
    case FleetRadio::Check::NotRead:
      verified = "nao conferido";
      if (error.empty()) error = r.checkWhy;
      break;
  }
  return record({sortableDate(r.date), r.time, r.port, r.label, r.file, result, std::to_string(r.seconds), verified,
                 error},
                separator);
}

void FleetTally::add(const FleetRadio& r) {
  ++radios;
  if (r.result == FleetRadio::Result::Programmed) ++programmed;
  if (r.check == FleetRadio::Check::Agreed) ++verified;
  const bool checkFailed = r.check == FleetRadio::Check::Differs || r.check == FleetRadio::Check::NotRead;
  // One test for both kinds of failure, so a radio that failed to program and could not be read
  // back adds 1, not 2. A radio programmed but read back different counts in programmed and in
  // failed, so the two can add up to more than radios.
  if (r.result != FleetRadio::Result::Programmed || checkFailed) ++failed;
}

std::string fleetSummary(const FleetTally& t, bool verify) {
  std::string s = count(t.radios, "radio", "radios") + ": " + count(t.programmed, "programado", "programados");
  if (verify) s += ", " + count(t.verified, "conferido", "conferidos");
  return s + ", " + std::to_string(t.failed) + " com falha";
}

}  // namespace trp520::commands
