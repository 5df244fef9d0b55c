#include "radiolink/exchange.h"

#include "console/number_format.h"
#include "console/prompts.h"
#include "datamemory/layout.h"
#include "program/program.h"
#include "program/run_error.h"

namespace trp520 {

void cableInstructions(Console& con, Transfer t, int variant) {
  con.clear();
  con.writeAt(1, 1, t == Transfer::Programming ? "... Antes de programar a EEPROM:" : "... Antes de ler a EEPROM");
  con.writeAt(8, 25, "1.) Desligar o radio");
  con.writeAt(10, 25, "2.) Conectar o cabo de programacao");
  if (variant == layout::kVariantStandard) {
    con.writeAt(13, 25, "Digitar qualquer tecla para continuar ... ");
    con.waitKey();
    con.writeAt(16, 25, "3.) Ligar o radio");
  } else {
    con.writeAt(12, 25, "3.) Ligar o radio");
    con.writeAt(15, 25, "Digitar qualque tecla para continuar ... ");
    con.waitKey();
  }
  con.writeAt(23, 25, "Para interromper programacao teclar <CONTROL-BREAK> ... ");
}

std::optional<int> handshake(Console& con, Clock& clock, LinkPort& link) {
  // Nothing has been transferred yet: Esc may still drop the exchange.
  link.setEscAbandons(true);
  for (;;) {
    link.send("J", linkloc::kSendCall);
    const int c = link.receive(linkloc::kCallAnswer);
    switch (c) {
      case '5':
        link.setEscAbandons(false);
        con.clear();
        con.writeAt(12, 15, "ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510");
        link.close();
        waitOptionIgnored(con);
        return std::nullopt;
      case '6': continue;  // ask again at once
      case 'J':
      case '7':
        link.setEscAbandons(false);
        return c == 'J' ? layout::kVariantStandard : layout::kVariantRemote;
      default:
        // Anything else, and a read the handler skipped, is asked again
        // after a pause; never again at once, so a failing line cannot spin.
        // A line full of noise (a wrong port) gives one such character after
        // another from what it has sent ahead, with no wait on the keyboard
        // in between: Esc and the break key are looked for at every pause.
        con.refresh();
        clock.pause(kCallPause);
        link.checkKeys();
        break;
    }
  }
}

void setVariantCode(DataMemory& m, int variant) { layout::set(m, layout::kVariant, variant); }

std::optional<int> awaitReply(Console& con, LinkPort& link, bool startOfBlock1, int location) {
  int c = 'J';
  while (c == 'J') c = link.receive(location);
  const char* message = nullptr;
  switch (c) {
    case '@': message = "Erro de consistencia de dados"; break;
    case 'C': message = "Erro de comunicacao"; break;
    case 'B':
      if (startOfBlock1) return std::nullopt;
      message = "Erro de leitura";
      break;
    case 'A':
      if (startOfBlock1) return std::nullopt;
      message = "Erro de programacao";
      break;
    default: return c;
  }
  con.writeLine(message);
  link.close();
  throw StepFailed{0, location, static_cast<char>(c)};
}

void finishTransfer(Console& con, Clock& clock, LinkPort& link) {
  con.writeAt(13, 33, "... executado");
  link.close();
  con.show();
  con.beep();
  clock.pause(kBeepPause);
  con.beep();
  // Long enough to be read; a key goes on at once (and is used up).
  con.waitKeyFor(kClosingMessageWait);
}

void noteInterruptedTransfer(Program& p, const char* note) {
  p.noteForExit(note);
  p.keepFinalScreen = true;
}

void showProgress(Console& con, int row, int col, int n) {
  con.writeAt(row, col, formatPlain(n));
  con.refresh();
}

}  // namespace trp520
