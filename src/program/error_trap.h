// The general error handler, in force between transfers (the radio link
// has its own two: radiolink/transfer_handlers.h). Adapters report
// failures through Program::fail, at the failing call, so "skip the
// failing step" (57) can resume there.
#pragma once

#include <string_view>

#include "program/program.h"

namespace trp520 {

// The messages of "P" for a printer that does not answer and for a data
// file that is not there (trp520 print says them too).
inline constexpr std::string_view kPrinterNotReady = "? A impressora nao esta pronta";
inline constexpr std::string_view kPrintFileMissing = "? Arquivo selecionado para impressao nao existe";

// Error 53 under the general handler, for a file named at the file-name
// prompt that does not exist: for "P" and "T" the message "? Arquivo
// selecionado para ... nao existe" and the main menu (currentFileName is
// the data set's own name again), for "E" a new data set under the name.
void handleMissingFile(Program& p, const Failure& f);
// 57 skips the failing step; 24 and 25 show the printer's "not ready"
// message and continue at RestartScreenOutput; 53 is handleMissingFile;
// any other failure abandons the step (StepFailed).
void generalErrorHandler(Program& p, const Failure& f);

}  // namespace trp520
