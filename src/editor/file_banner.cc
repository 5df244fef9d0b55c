#include "editor/file_banner.h"

#include <string>

#include "codec/cp437.h"
#include "datamemory/layout.h"

namespace trp520 {

void writeComment(OutputDevice& out, const DataMemory& m) { out.write(layout::comment(m)); }

void fileBanner(Console& con, const ProgramState& s) {
  con.clear();
  con.writeAt(1, 1, "Arquivo de dados [" + cp437::fromUtf8(s.currentFileName) + "]");
  // A fixed place, not a tab stop: a long name (drive and path) is cut
  // here rather than pushing the date down over the rows below.
  con.writeAt(1, 46, "Data de gravacao:  " + s.memoryDate);
  con.writeAt(2, 1, "Comentario:  ");
  con.writeAt(2, 58, "Hora:  " + s.memoryTime);
  con.at(3, 1);
  ScreenOutput screen(con);
  writeComment(screen, s.mem);
}

}  // namespace trp520
