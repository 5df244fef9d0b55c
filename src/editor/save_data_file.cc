#include "editor/save_data_file.h"

#include <string>

#include "codec/cp437.h"
#include "datamemory/data_file.h"
#include "dataset/number_format.h"
#include "program/failure.h"
#include "program/program.h"
#include "program/run_error.h"

namespace trp520 {

// A failure of the save ("Erro n na linha m") is reported at SaveWrite
// (program/failure.h): 61 disk full, 64 bad name, 70 permission denied,
// 75 a directory, device, named pipe or socket of that name, 76 path not
// found, ...; the previous file of that name is left as it was.

Next saveDataFile(Program& p) {
  auto& s = p.state;
  p.con.clear();
  // The header line carries the name as typed, as UTF-8 text: in a UTF-8
  // locale the very bytes of the file's name on disk, and what any editor
  // or terminal of today shows as that name. (The screens show it in the
  // code page; the load ignores it.)
  const std::string bytes = writeDataFile(s.mem, s.currentFileName, p.clock.date(), p.clock.time());
  // The progress lines follow the creation of the file: a name that
  // cannot be created is reported right below the cleared screen.
  auto showProgress = [&] {
    for (int k : dataFileRecords(s.mem)) {
      p.con.writeAt(12, 22, "... Gravando [" + cp437::fromUtf8(s.currentFileName) + "] ... CH" + formatPlain(k));
      p.con.endLine();
    }
  };
  const int e = [&] {
    BreakKeyAsSignal breakKey(p.con.terminal());
    return p.files.writeReplacing(s.currentFileName, bytes, showProgress);
  }();
  if (e != 0) {
    // Even a failure the handler would skip (57) must not pass as saved.
    p.failUnskippable(fileFailure(FailureKind::Saving, e, ErrorLocation::SaveWrite, p.files, s.currentFileName));
  }
  // Saved: the data set in memory now goes by this name.
  s.memoryFileName = s.currentFileName;
  return Next::TitleAndMenu;
}

}  // namespace trp520
