#include "editor/header_screen.h"

#include <string>

#include "codec/cp437.h"
#include "console/prompts.h"
#include "datamemory/layout.h"
#include "editor/file_banner.h"
#include "program/program.h"

namespace trp520 {

Next headerScreen(Program& p) {
  auto& s = p.state;
  Console& con = p.con;
  con.clear();
  con.writeAt(1, 20, "Arquivo de Dados em Edicao:  [" + cp437::fromUtf8(s.currentFileName) + "]");
  con.writeAt(5, 25, "Data da ultima edicao:  " + s.memoryDate);
  con.writeAt(7, 25, "Hora da ultima edicao:  " + s.memoryTime);
  // The comment starts in column 15; its last 14 characters go on row 21.
  con.writeAt(20, 1, "Comentarios:  ");
  writeComment(*p.out, s.mem);
  con.writeAt(23, 1, "Muda comentarios");
  s.confirmResult = askYesNoDefaultNo(con);
  if (s.confirmResult == ConfirmResult::Yes) {
    con.at(21, 1);
    // The radio keeps code page 437: a letter it lacks ("ã") goes in as
    // its base letter, like the program's own unaccented texts.
    std::string line = con.lineInput("Novo comentario:  ", Console::Uncoded::BaseLetter);
    // Always exactly 80 characters: cut, or filled with blanks.
    layout::setComment(s.mem, line);
  }
  return Next::RadioParameters;
}

}  // namespace trp520
