#include "editor/file_banner.h"

#include <string>

#include "datamemory/layout.h"
#include "platform/cp437.h"

namespace trp520 {

void writeComment(Program& p) { p.out->write(layout::comment(p.state.mem)); }

void fileBanner(Program& p) {
  auto& s = p.state;
  p.con.clear();
  p.con.writeAt(1, 1, "Arquivo de dados [" + cp437::fromUtf8(s.currentFileName) + "]");
  // A fixed place, not a tab stop: a long name (drive and path) is cut
  // here rather than pushing the date down over the rows below.
  p.con.writeAt(1, 46, "Data de gravacao:  " + s.memoryDate);
  p.con.writeAt(2, 1, "Comentario:  ");
  p.con.writeAt(2, 58, "Hora:  " + s.memoryTime);
  p.con.at(3, 1);
  writeComment(p);
}

}  // namespace trp520
