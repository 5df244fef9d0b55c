/*
 * Checks the text made from a FleetRadio, by comparing whole strings against tables of cases.
 * radio() builds a common record, and each case changes only the fields it is about. The cases
 * cover the printed line, its quoting, the tally with its summary, and the CSV log in both
 * dialects. As the strings are compared whole, a change of wording, order or separator in the
 * formatting code has to be made here too.
 */
#include "commands/fleet_log.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

using Result = FleetRadio::Result;
using Check = FleetRadio::Check;

// The date goes in as MM-DD-YYYY and is expected back as 2026-12-22, so the cases that format a
// radio also cover the reordering. why, checkWhy, label and differences keep their defaults until
// a case sets them.
FleetRadio radio(Result r, Check c = Check::NotAsked) {
  FleetRadio f;
  f.date = "12-22-2026";
  f.time = "14:30:05";
  f.port = "/dev/ttyUSB0";
  f.file = "FROTA.DAT";
  f.result = r;
  f.seconds = 6;
  f.check = c;
  return f;
}

TEST(FleetLog, OneLinePerRadio) {
  struct Case {
    FleetRadio radio;
    const char* line;
  };
  FleetRadio failed = radio(Result::Failed);
  failed.why = "Erro de comunicacao";
  FleetRadio differs = radio(Result::Programmed, Check::Differs);
  differs.differences = 2;
  // One difference next to the two above: the singular "diferenca" has its own case.
  FleetRadio one = radio(Result::Programmed, Check::Differs);
  one.differences = 1;
  FleetRadio unread = radio(Result::Programmed, Check::NotRead);
  unread.checkWhy = "Erro de leitura";
  FleetRadio labelled = radio(Result::Programmed, Check::Agreed);
  // The ";" in the label makes it a quoted field, which must still stand between the port and the
  // file.
  labelled.label = "VTR; 7";
  const Case cases[] = {
      {radio(Result::Programmed), "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 6 s; -"},
      {radio(Result::Programmed, Check::Agreed), "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 6 s; conferido"},
      {failed, "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; falhou: Erro de comunicacao; 6 s; -"},
      {radio(Result::Interrupted), "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; interrompido; 6 s; -"},
      {differs, "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 6 s; diferente: 2 diferencas"},
      {one, "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 6 s; diferente: 1 diferenca"},
      {unread, "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 6 s; nao conferido: Erro de leitura"},
      {labelled, "2026-12-22 14:30:05; /dev/ttyUSB0; \"VTR; 7\"; FROTA.DAT; programado; 6 s; conferido"},
  };
  for (const auto& c : cases) EXPECT_EQ(fleetLine(c.radio), c.line);
}

// A name may hold the separator, a quote or a line end: such a field is
// quoted, so the line keeps its six fields and stays one line.
TEST(FleetLog, FieldsThatWouldBreakTheLineAreQuoted) {
  struct Case {
    std::string file, port, why;
    const char* line;
  };
  // An empty why still leaves "falhou: " with its trailing blank, and that blank alone brings no
  // quotes. In the last case the port's two quotes are doubled and the cell is then wrapped, so it
  // ends in three; the ";" inside why quotes the result's whole cell.
  const Case cases[] = {
      {"A;B.DAT", "/dev/ttyUSB0", "", "2026-12-22 14:30:05; /dev/ttyUSB0; \"A;B.DAT\"; falhou: ; 6 s; -"},
      {"FROTA\n2.DAT", "COM3", "", "2026-12-22 14:30:05; COM3; \"FROTA\n2.DAT\"; falhou: ; 6 s; -"},
      {"x.DAT", "/tmp/\"cabo\"", "Erro; de leitura",
       "2026-12-22 14:30:05; \"/tmp/\"\"cabo\"\"\"; x.DAT; \"falhou: Erro; de leitura\"; 6 s; -"},
  };
  for (const auto& c : cases) {
    FleetRadio r = radio(Result::Failed);
    r.file = c.file;
    r.port = c.port;
    r.why = c.why;
    EXPECT_EQ(fleetLine(r), c.line);
  }
}

TEST(FleetLog, TheSummaryCountsEachRadioOnce) {
  struct Case {
    std::vector<FleetRadio> radios;
    bool verify;
    const char* summary;
  };
  // With verify false the "conferidos" part is left out, not shown as 0. In the verified series of
  // three, the radio that differs is among the 3 programmed and is also the 1 failure. In the last
  // case an interrupted radio and an unread one give 2 failures with 1 programmed.
  const Case cases[] = {
      {{}, false, "0 radios: 0 programados, 0 com falha"},
      {{radio(Result::Programmed)}, false, "1 radio: 1 programado, 0 com falha"},
      {{radio(Result::Programmed), radio(Result::Failed), radio(Result::Programmed)}, false,
       "3 radios: 2 programados, 1 com falha"},
      {{radio(Result::Programmed, Check::Agreed), radio(Result::Programmed, Check::Differs),
        radio(Result::Programmed, Check::Agreed)},
       true, "3 radios: 3 programados, 2 conferidos, 1 com falha"},
      {{radio(Result::Interrupted), radio(Result::Programmed, Check::NotRead)}, true,
       "2 radios: 1 programado, 0 conferidos, 2 com falha"},
  };
  for (const auto& c : cases) {
    // A new tally for each case, as add() only ever counts up.
    FleetTally t;
    for (const auto& r : c.radios) t.add(r);
    EXPECT_EQ(fleetSummary(t, c.verify), c.summary);
  }
}

// The log's CSV: a header row and a record of nine cells per radio, in
// either dialect, quoted only where a cell needs it.
TEST(FleetLog, TheLogIsACsvOfNineColumnsInEitherDialect) {
  EXPECT_EQ(fleetLogHeader(';'), "date;time;port;label;file;result;seconds;verified;error");
  EXPECT_EQ(fleetLogHeader(','), "date,time,port,label,file,result,seconds,verified,error");
  struct Case {
    FleetRadio radio;
    char separator;
    const char* record;
  };
  FleetRadio labelled = radio(Result::Programmed, Check::Agreed);
  labelled.label = "VTR 7";
  FleetRadio failed = radio(Result::Failed);
  failed.why = "o radio parou de responder";
  // A comma in the label: plain text in the ";" dialect, a quoted cell in the "," one. The same
  // radio is therefore expected in both forms below.
  failed.label = "VTR, 8";
  FleetRadio differs = radio(Result::Programmed, Check::Differs);
  differs.differences = 2;
  FleetRadio unread = radio(Result::Programmed, Check::NotRead);
  unread.checkWhy = "Erro de leitura";
  // The file name holds the separator this time, so quoting is checked on a second column.
  unread.file = "A;B.DAT";
  // Empty cells keep their separators. The radio without a label has ";;" after the port, and an
  // interrupted one ends in ",," because verified and error are both empty: an interruption gives
  // no reason. In the failed cases verified is empty and error holds why.
  const Case cases[] = {
      {labelled, ';', "2026-12-22;14:30:05;/dev/ttyUSB0;VTR 7;FROTA.DAT;programado;6;conferido;"},
      {labelled, ',', "2026-12-22,14:30:05,/dev/ttyUSB0,VTR 7,FROTA.DAT,programado,6,conferido,"},
      {radio(Result::Programmed), ';', "2026-12-22;14:30:05;/dev/ttyUSB0;;FROTA.DAT;programado;6;;"},
      {failed, ';', "2026-12-22;14:30:05;/dev/ttyUSB0;VTR, 8;FROTA.DAT;falhou;6;;o radio parou de responder"},
      {failed, ',', "2026-12-22,14:30:05,/dev/ttyUSB0,\"VTR, 8\",FROTA.DAT,falhou,6,,o radio parou de responder"},
      {differs, ';', "2026-12-22;14:30:05;/dev/ttyUSB0;;FROTA.DAT;programado;6;diferente;2 diferencas"},
      {unread, ';', "2026-12-22;14:30:05;/dev/ttyUSB0;;\"A;B.DAT\";programado;6;nao conferido;Erro de leitura"},
      {radio(Result::Interrupted), ',', "2026-12-22,14:30:05,/dev/ttyUSB0,,FROTA.DAT,interrompido,6,,"},
  };
  for (const auto& c : cases) EXPECT_EQ(fleetLogRecord(c.radio, c.separator), c.record);
}

}  // namespace
}  // namespace trp520::commands
