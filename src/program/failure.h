// A failure as one value: what was being done (its kind), the error
// number ("Erro n", platform/error_numbers.h) and where in the program it
// happened (the location, "na linha m"), with what the number alone does
// not tell: which problem a data file has, whether a name that is no file
// is a directory, the radio's own error letter. Steps report failures to
// the handler in force (Program::fail); the screens and the commands say
// them, each in its own words (program/failure_advice.h).
#pragma once

#include "datamemory/data_file.h"
#include "platform/file_store.h"

namespace trp520 {

// Where a failure happened: the number after "na linha"
// (docs/error-locations.md). The same failure always reports the same one.
enum class ErrorLocation : int {
  None = 0,
  // Loading a data file: opening or reading it, then each problem of its
  // content (DataFileProblem).
  LoadOpen = 201,
  LoadHeaderTruncated = 202,
  LoadHeaderFields = 203,
  LoadRecordNumberSyntax = 204,
  LoadRecordNumberRange = 205,
  LoadRecordTruncated = 206,
  LoadWordCharacter = 207,
  LoadCommentMissing = 208,
  LoadCommentShort = 209,
  // Writing a file ("G"; the commands' output files and logs).
  SaveWrite = 251,
  // The printer: opening it (or starting the spooler), finishing the job,
  // writing the listing, sending the condensed-print control bytes.
  PrinterOpen = 401,
  PrinterClose = 402,
  PrinterWrite = 410,
  PrinterControl = 411,
  // The radio link.
  OpenForProgramming = 501,
  OpenForReading = 502,
  SendCall = 510,          // the handshake: sending "J"
  CallAnswer = 511,        // ... its answer
  SendScanTable = 520,     // the scan table: sending a "P" record
  ScanTableReply = 521,    // ... its reply
  SendRecord = 530,        // programming: sending a data record
  RecordReply = 531,       // ... its reply
  SendReadCommand = 540,   // reading: sending a read command
  ReadReply = 541,         // ... a reply
  SendEcho = 542,          // ... sending an echo
  ControlIndex = 550,      // after a read: words 10 and 11 select no control-table entry
};

// The number the screens show for `location`.
constexpr int locationNumber(ErrorLocation location) { return static_cast<int>(location); }

// What was being done.
enum class FailureKind {
  Loading,      // reading a data file
  Saving,       // writing a data file, an output file or a log
  Printing,     // the listing on the printer
  Programming,  // a radio, being programmed
  Reading,      // a radio, being read
};

struct Failure {
  FailureKind kind = FailureKind::Loading;
  int number = 0;  // 0 when the radio reported the failure (radioLetter)
  ErrorLocation location = ErrorLocation::None;
  // For a name that is no regular file (75): a directory, or something
  // that is no file at all (a device, a named pipe, a socket). Unknown
  // where it was not looked at.
  NameKind name = NameKind::Unknown;
  // For a data file whose content cannot be read (202..209).
  DataFileProblem problem = DataFileProblem::None;
  // "@", "C", "A" or "B": the radio's error letter.
  char radioLetter = 0;
};

// Where each problem of a data file's content is reported.
ErrorLocation loadLocation(DataFileProblem problem);

// A data file's content that cannot be read: its number and location
// follow from the problem.
Failure dataFileFailure(DataFileProblem problem);

// Failure `number` of the file `name` of `store` while `kind`: for a name
// that is no regular file, what it is instead.
Failure fileFailure(FailureKind kind, int number, ErrorLocation location, const FileStore& store,
                    const std::string& name);

}  // namespace trp520
