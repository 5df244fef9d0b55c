#include "editor/load_data_file.h"

#include <string>

#include "codec/cp437.h"
#include "console/prompts.h"
#include "datamemory/control_tables.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "dataset/loading.h"
#include "dataset/number_format.h"
#include "editor/configuration_step.h"
#include "editor/synth_messages.h"
#include "program/failure.h"
#include "program/program.h"
#include "program/run_error.h"
#include "synth/synthesizer.h"

namespace trp520 {

// Failures of the load ("Erro n na linha m", program/failure.h): opening
// or reading the file at LoadOpen (53: no such file, handled by the menu
// choice: handleMissingFile; 75: a directory, device, named pipe or
// socket, never opened), then each problem of its content at its own
// location (LoadHeaderTruncated ... LoadCommentShort).

namespace {

bool isHeaderProblem(DataFileProblem problem) {
  return problem == DataFileProblem::HeaderTruncated || problem == DataFileProblem::HeaderFields;
}

// A data file that cannot be read must never pass as loaded: a failure the
// handler would skip (57) still abandons the load.
[[noreturn]] void failLoad(Program& p, const Failure& f) { p.failUnskippable(f); }

Next readAndAccept(Program& p) {
  auto& s = p.state;

  // The file goes into an image of its own, emptied like the data memory
  // would be; the data memory is replaced only when the load is accepted.
  // A missing file for "e" starts the new data set from this image.
  PendingDataSet fresh{s.mem, {}, {}};
  clearDataMemory(fresh.mem);
  s.pending = std::move(fresh);
  PendingDataSet& pending = *s.pending;

  ReadResult file = [&] {
    BreakKeyAsSignal breakKey(p.con.terminal());
    return p.files.read(s.currentFileName);
  }();
  if (file.error != 0)
    failLoad(p, fileFailure(FailureKind::Loading, file.error, ErrorLocation::LoadOpen, p.files, s.currentFileName));

  DataFileReadResult r = readDataFile(file.bytes, pending.mem);
  if (isHeaderProblem(r.problem)) failLoad(p, dataFileFailure(r.problem));

  p.con.clear();
  for (int k : r.records) {
    p.con.writeAt(12, 22, "... Carregando [" + cp437::fromUtf8(s.currentFileName) + "] ... CH" + formatPlain(k));
    p.con.endLine();
  }
  if (r.error != 0) failLoad(p, dataFileFailure(r.problem));
  pending.date = r.date;
  pending.time = r.time;

  const int channels = configurationStep(p.con, pending.mem);
  if (channels == 0) {
    s.pending.reset();
    return Next::TitleAndMenu;
  }

  const LoadRefusal refusal = loadRefusal(pending.mem);
  if (refusal != LoadRefusal::None) {
    p.con.writeAt(18, 19, std::string(loadRefusalText(refusal)));
    s.pending.reset();
    waitOptionIgnored(p.con);
    return Next::TitleAndMenu;
  }

  const DividerCheck dividers = takeLoadedData(s, pending.mem, channels, pending.date, pending.time);
  // The data memory now holds this file: name it so, or a later save
  // could write it under the name of the data set it replaced.
  s.memoryFileName = s.currentFileName;
  s.pending.reset();

  p.con.clear();
  p.con.at(6, 28);
  p.con.writeIn(Colour::Blink, "Validando as Frequencias");
  showDividerWarnings(p.con, dividers);
  p.con.writeAt(6, 28, std::string(24, ' '));
  s.memoryLoaded = true;

  if (s.menuChoice == MenuChoice::Print) return Next::PrintedReport;
  if (s.menuChoice == MenuChoice::ProgramRadio) return Next::ProgramRadio;
  return Next::HeaderScreen;
}

}  // namespace

Next loadDataFile(Program& p) {
  try {
    return readAndAccept(p);
  } catch (const ContinueAt& c) {
    // Only the new data set of a missing file for "e" goes on from the
    // emptied image; any other way out drops it.
    if (c.next != Next::NewDataSet) p.state.pending.reset();
    throw;
  } catch (...) {
    p.state.pending.reset();
    throw;
  }
}

}  // namespace trp520
