// The lines of trp520 program --repeat: one per radio (printed, and
// appended to the --log file), and the summary at the end. Pure.
//
// A radio's line holds six fields separated by "; ", short enough for an
// 80-column terminal, and a spreadsheet set up for Brazil takes the log as
// it is (";" separates its columns):
//   2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 6 s; conferido
// A field that holds ";", a double quote or a line end (a file or port
// name can) is in double quotes, a quote inside it doubled, as in CSV, so
// the line still parses: 2026-12-22 14:30:05; /dev/ttyUSB0; "A;B.DAT"; ...
#pragma once

#include <string>

namespace trp520::commands {

struct FleetRadio {
  std::string date, time;  // when it began: MM-DD-YYYY, HH:MM:SS as the clock gives them
  std::string port, file;
  std::string label;  // --label: the radio's name, after the port when there is one
  enum class Result { Programmed, Failed, Interrupted } result = Result::Programmed;
  std::string why;  // Failed: what went wrong ("Erro de comunicacao")
  long seconds = 0;
  // With --verify: what the read-back gave; NotAsked without it.
  enum class Check { NotAsked, Agreed, Differs, NotRead } check = Check::NotAsked;
  int differences = 0;   // Differs: how many
  std::string checkWhy;  // NotRead: why the read-back failed
};

std::string fleetLine(const FleetRadio& r);

// The --log file: a CSV of the commands' dialects (`separator` ";" for
// br, "," for en), a header row, then a record per radio:
//   date;time;port;label;file;result;seconds;verified;error
//   2026-12-22;14:30:05;/dev/ttyUSB0;VTR 7;FROTA.DAT;programado;6;conferido;
// verified is empty without --verify, else "conferido", "diferente" or
// "nao conferido"; error says what went wrong (the programming's, else the
// check's). Each without its line end.
std::string fleetLogHeader(char separator);
std::string fleetLogRecord(const FleetRadio& r, char separator);

struct FleetTally {
  int radios = 0;
  int programmed = 0;
  int verified = 0;
  int failed = 0;  // programming failed or was interrupted, or the read-back disagreed or failed
  void add(const FleetRadio& r);
};

// "3 radios: 3 programados, 2 conferidos, 1 com falha" (no "conferidos"
// without --verify).
std::string fleetSummary(const FleetTally& t, bool verify);

}  // namespace trp520::commands
