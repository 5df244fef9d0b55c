/*
 * Checks the texts of failure_advice.cc and the number and location that dataFileFailure derives.
 * Two tests compare tables of exact strings or numbers. Two others go through forEveryFailure,
 * which crosses the lists of kinds, numbers, locations and name kinds with both audiences and
 * hands each advice line to a check. The crossing proves general rules, such as length and
 * forbidden phrases, while the last table pins exact wording. A new number, location or name kind
 * that gets its own text should be added to the lists, or the general rules are not tested on it.
 */
#include "program/failure_advice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_numbers.h"

namespace trp520 {
namespace {

using Loc = ErrorLocation;

// The error line of a failure and of the fatal report: the numbers in the
// plain number format, each with its blank before and after.
TEST(ErrorLineText, NumberAndLocation) {
  struct Case {
    int number;
    ErrorLocation location;
    const char* line;
  };
  // Each line ends in a blank, which belongs to the number format. The pairs need not occur in a
  // real run, since errorLineText only formats them; the last row shows that zero is printed as a
  // digit and not left out.
  const Case cases[] = {
      {53, Loc::LoadOpen, "Erro 53 na linha 201 "},
      {53, Loc::PrinterWrite, "Erro 53 na linha 410 "},
      {5, Loc::LoadCommentShort, "Erro 5 na linha 209 "},
      {68, Loc::OpenForProgramming, "Erro 68 na linha 501 "},
      {9, Loc::ControlIndex, "Erro 9 na linha 550 "},
      {0, Loc::None, "Erro 0 na linha 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(errorLineText(c.number, c.location), c.line);
}

// Each problem of a data file's content has its own location, and the
// error number the reader gives it.
TEST(DataFileFailure, LocationAndNumberFollowTheProblem) {
  struct Case {
    DataFileProblem problem;
    int number;
    int location;
  };
  // Locations are written as plain numbers, not enumerators, so renumbering ErrorLocation fails
  // here: these are the numbers the user sees after "na linha".
  const Case cases[] = {
      {DataFileProblem::HeaderTruncated, err::kInputPastEnd, 202},
      {DataFileProblem::HeaderFields, err::kInputPastEnd, 203},
      {DataFileProblem::RecordNumberSyntax, err::kIllegalFunctionCall, 204},
      {DataFileProblem::RecordNumberRange, err::kSubscriptOutOfRange, 205},
      {DataFileProblem::RecordTruncated, err::kInputPastEnd, 206},
      {DataFileProblem::WordCharacter, err::kIllegalFunctionCall, 207},
      {DataFileProblem::CommentMissing, err::kInputPastEnd, 208},
      {DataFileProblem::CommentShort, err::kIllegalFunctionCall, 209},
  };
  for (const auto& c : cases) {
    // Only the problem goes in; kind, number and location must all come out of it.
    const Failure f = dataFileFailure(c.problem);
    EXPECT_EQ(f.kind, FailureKind::Loading);
    EXPECT_EQ(f.problem, c.problem);
    // Several problems share an error number (kInputPastEnd stands in four rows), so the location
    // is printed to tell which row failed.
    EXPECT_EQ(f.number, c.number) << c.location;
    EXPECT_EQ(locationNumber(f.location), c.location);
  }
}

const FailureKind kKinds[] = {FailureKind::Loading, FailureKind::Saving, FailureKind::Printing,
                              FailureKind::Programming, FailureKind::Reading};
// Plain values as the user sees them; 0 stands for a failure the radio reported itself. Numbers
// without a case of their own exercise the default branches.
const int kNumbers[] = {0, 5, 9, 27, 52, 53, 54, 57, 61, 62, 64, 68, 70, 71, 75, 76};
// A selection: LoadRecordNumberRange and LoadCommentShort stand for the other content problems,
// since loadAdvice treats every location but LoadOpen alike.
const ErrorLocation kLocations[] = {Loc::None,          Loc::LoadOpen,       Loc::LoadRecordNumberRange,
                                    Loc::LoadCommentShort, Loc::SaveWrite,   Loc::PrinterOpen,
                                    Loc::PrinterClose,  Loc::PrinterWrite,   Loc::PrinterControl,
                                    Loc::OpenForProgramming, Loc::OpenForReading, Loc::SendCall,
                                    Loc::CallAnswer,    Loc::SendScanTable,  Loc::ScanTableReply,
                                    Loc::SendRecord,    Loc::RecordReply,    Loc::SendReadCommand,
                                    Loc::ReadReply,     Loc::SendEcho,       Loc::ControlIndex};
// File and BadName have no branch of their own in the advice, so they check that such a name still
// gets a proper line.
const NameKind kNames[] = {NameKind::Unknown, NameKind::File, NameKind::Directory, NameKind::NotAFile,
                           NameKind::BadName};

// Calls `check` with the advice for every failure the program can report,
// for both audiences.
template <typename Check>
void forEveryFailure(Check check) {
  // Crosses everything, including pairs that make no sense together, such as Printing at LoadOpen:
  // 5 kinds x 16 numbers x 21 locations x 5 names x 2 audiences give 16800 calls.
  for (FailureKind kind : kKinds)
    for (int n : kNumbers)
      for (ErrorLocation at : kLocations)
        for (NameKind name : kNames)
          for (Audience audience : {Audience::Screen, Audience::Command}) {
            // The braces fill the first three members in declaration order and leave the rest at
            // their defaults, so reordering Failure's members would break this; name is set apart.
            Failure f{kind, n, at};
            f.name = name;
            check(f, audience, failureAdvice(f, audience));
          }
}

TEST(FailureAdvice, FitsOneRowForEveryFailure) {
  forEveryFailure([](const Failure&, Audience, const std::string& a) {
    // Checked separately because an empty line would pass the length limit.
    EXPECT_FALSE(a.empty());
    // size() counts bytes, which equals columns only because the texts are written without
    // accents; an accented letter in UTF-8 would count twice.
    EXPECT_LE(a.size(), 79u) << a;
  });
}

// A command has no name to type again and no "G" to save with: its words
// never send the technician to a screen.
TEST(FailureAdvice, ACommandIsNeverGivenTheScreensInstructions) {
  // Fragments, matched with exact case anywhere in the line. When a screen text gains a new
  // instruction that a command line cannot follow, its phrase belongs here too.
  const char* const screensOnly[] = {"digitar", "Gravar com outro nome", "Gravar em outro diretorio",
                                     "ao sair do programa"};
  forEveryFailure([&](const Failure& f, Audience audience, const std::string& a) {
    // Screen lines may contain these phrases, so they are passed over.
    if (audience != Audience::Command) return;
    for (const char* words : screensOnly)
      EXPECT_EQ(a.find(words), std::string::npos)
          << a << " (number " << f.number << ", location " << locationNumber(f.location) << ")";
  });
}

// What the screens and the commands say, where they differ and where the
// number alone would say something untrue: a name that is no regular file
// (a named pipe, a device, /dev/null) is not called a directory.
TEST(FailureAdvice, TheWordsOfEachAudience) {
  struct Case {
    FailureKind kind;
    int number;
    ErrorLocation location;
    NameKind name;
    const char* screen;
    const char* command;
  };
  // Rows with the same text twice show advice that does not depend on the audience.
  // kDeviceUnavailable at SendCall appears under both Reading and Programming: only the kind
  // differs, and only the reading text says the data memory is unchanged. The last row is a port
  // error during the record exchange, with the cable still there, so it warns of partial data
  // without mentioning the cable.
  const Case cases[] = {
      {FailureKind::Saving, err::kPathFileAccess, Loc::SaveWrite, NameKind::Directory,
       "Arquivo nao gravado: o nome indicado e um diretorio. Gravar com outro nome.",
       "Arquivo nao gravado: o nome indicado e um diretorio."},
      {FailureKind::Saving, err::kPathFileAccess, Loc::SaveWrite, NameKind::NotAFile,
       "Arquivo nao gravado: o nome nao e um arquivo comum. Gravar com outro nome.",
       "Arquivo nao gravado: o nome indicado nao e um arquivo comum."},
      {FailureKind::Saving, err::kPathNotFound, Loc::SaveWrite, NameKind::Unknown,
       "Arquivo nao gravado: o diretorio indicado nao existe. Gravar com outro nome.",
       "Arquivo nao gravado: o diretorio indicado nao existe."},
      {FailureKind::Saving, err::kPermissionDenied, Loc::SaveWrite, NameKind::Unknown,
       "Arquivo nao gravado: sem permissao de escrita. Gravar em outro diretorio.",
       "Arquivo nao gravado: sem permissao de escrita."},
      {FailureKind::Saving, err::kDiskFull, Loc::SaveWrite, NameKind::Unknown,
       "Arquivo nao gravado: disco cheio. Liberar espaco no disco e gravar de novo.",
       "Arquivo nao gravado: disco cheio. Liberar espaco no disco e gravar de novo."},
      {FailureKind::Loading, err::kPathFileAccess, Loc::LoadOpen, NameKind::Directory,
       "O nome indicado nao e um arquivo de dados (diretorio?): digitar outro nome.",
       "O nome indicado e um diretorio, nao um arquivo de dados."},
      {FailureKind::Loading, err::kPathFileAccess, Loc::LoadOpen, NameKind::NotAFile,
       "O nome indicado nao e um arquivo comum: digitar outro nome.", "O nome indicado nao e um arquivo comum."},
      {FailureKind::Loading, err::kPathNotFound, Loc::LoadOpen, NameKind::Unknown,
       "O diretorio do nome indicado nao existe: verificar o nome digitado.",
       "O diretorio do nome indicado nao existe."},
      {FailureKind::Loading, err::kInputPastEnd, Loc::LoadCommentMissing, NameKind::Unknown,
       "Arquivo de dados danificado ou incompleto: usar uma copia ou outro arquivo.",
       "Arquivo de dados danificado ou incompleto: usar uma copia ou outro arquivo."},
      {FailureKind::Reading, err::kPermissionDenied, Loc::OpenForReading, NameKind::Unknown,
       "Sem permissao para usar a porta serial: o motivo e dito ao sair do programa.",
       "Sem permissao para usar a porta serial."},
      {FailureKind::Reading, err::kDeviceUnavailable, Loc::SendCall, NameKind::Unknown,
       "Cabo desconectado: memoria de dados sem alteracao. Reconectar e ler de novo.",
       "Cabo desconectado: memoria de dados sem alteracao. Reconectar e ler de novo."},
      {FailureKind::Programming, err::kDeviceUnavailable, Loc::SendCall, NameKind::Unknown,
       "Cabo desconectado: reconectar o cabo e tentar de novo.",
       "Cabo desconectado: reconectar o cabo e tentar de novo."},
      {FailureKind::Programming, err::kDeviceIo, Loc::RecordReply, NameKind::Unknown,
       "O radio pode ter so parte dos dados: programar o radio de novo.",
       "O radio pode ter so parte dos dados: programar o radio de novo."},
  };
  for (const auto& c : cases) {
    Failure f{c.kind, c.number, c.location};
    f.name = c.name;
    // The whole line is compared, so any change of wording in failure_advice.cc needs the same
    // change in its row.
    EXPECT_EQ(failureAdvice(f, Audience::Screen), c.screen);
    EXPECT_EQ(failureAdvice(f, Audience::Command), c.command);
  }
}

}  // namespace
}  // namespace trp520
