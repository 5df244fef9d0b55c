/*
 * Turns a Failure into text: the numbered error line, and one line of advice in Portuguese.
 * failureAdvice branches on the kind first, and a port that would not open goes to openPortAdvice
 * whether the radio was to be read or programmed. The helpers then choose by number, location or
 * name kind, and use Words where a screen and a command need different text. Nothing here keeps
 * state, so the same failure and audience give the same line. A new text must fit 79 characters,
 * and a command's must not ask for something only a screen offers.
 */
#include "program/failure_advice.h"

#include "dataset/number_format.h"
#include "platform/error_numbers.h"

namespace trp520 {

namespace {

using Loc = ErrorLocation;

// Picks the screen's words or the command's.
struct Words {
  Audience audience;
  // Both wordings are passed at each call so they stand side by side; any audience other than
  // Screen gets the second.
  std::string operator()(const char* screen, const char* command) const {
    return audience == Audience::Screen ? screen : command;
  }
};

std::string loadAdvice(const Failure& f, Words say) {
  // Past the opening, the number no longer matters: a missing comment and a bad record number both
  // mean the content is unusable, so they share this line.
  if (f.location != Loc::LoadOpen) return "Arquivo de dados danificado ou incompleto: usar uma copia ou outro arquivo.";
  switch (f.number) {
    case err::kPermissionDenied: return "Sem permissao para ler o arquivo: verificar as permissoes ou usar outro.";
    case err::kPathFileAccess:
      if (f.name == NameKind::NotAFile)
        return say("O nome indicado nao e um arquivo comum: digitar outro nome.",
                   "O nome indicado nao e um arquivo comum.");
      if (f.name == NameKind::Directory)
        return say("O nome indicado nao e um arquivo de dados (diretorio?): digitar outro nome.",
                   "O nome indicado e um diretorio, nao um arquivo de dados.");
      // Here the name's kind is not known to be a directory or a special file, so the screen text
      // keeps its question mark and the command's text names no kind.
      return say("O nome indicado nao e um arquivo de dados (diretorio?): digitar outro nome.",
                 "O nome indicado nao e um arquivo de dados.");
    case err::kPathNotFound:
      return say("O diretorio do nome indicado nao existe: verificar o nome digitado.",
                 "O diretorio do nome indicado nao existe.");
    case err::kBadFileName:
    case err::kBadFileNameOrNumber: return say("Nome de arquivo invalido: digitar outro nome.", "Nome de arquivo invalido.");
    default: return "O arquivo nao pode ser lido: verificar o disco e tentar de novo.";
  }
}

std::string saveAdvice(const Failure& f, Words say) {
  switch (f.number) {
    case err::kPathNotFound:
      return say("Arquivo nao gravado: o diretorio indicado nao existe. Gravar com outro nome.",
                 "Arquivo nao gravado: o diretorio indicado nao existe.");
    case err::kPermissionDenied:
      return say("Arquivo nao gravado: sem permissao de escrita. Gravar em outro diretorio.",
                 "Arquivo nao gravado: sem permissao de escrita.");
    case err::kDiskFull: return "Arquivo nao gravado: disco cheio. Liberar espaco no disco e gravar de novo.";
    case err::kPathFileAccess:
      if (f.name == NameKind::NotAFile)
        return say("Arquivo nao gravado: o nome nao e um arquivo comum. Gravar com outro nome.",
                   "Arquivo nao gravado: o nome indicado nao e um arquivo comum.");
      return say("Arquivo nao gravado: o nome indicado e um diretorio. Gravar com outro nome.",
                 "Arquivo nao gravado: o nome indicado e um diretorio.");
    case err::kBadFileName:
    case err::kBadFileNameOrNumber:
      return say("Arquivo nao gravado: nome de arquivo invalido. Gravar com outro nome.",
                 "Arquivo nao gravado: nome de arquivo invalido.");
    default: return "Arquivo nao gravado: falha no disco. Verificar o disco e gravar de novo.";
  }
}

// Takes no Words because both audiences can follow the same instruction; only running out of paper
// has its own line.
std::string printAdvice(const Failure& f) {
  if (f.number == err::kOutOfPaper) return "Impressora sem papel: colocar papel e imprimir de novo.";
  return "Falha na impressao: verificar a impressora e imprimir de novo.";
}

// The numbers mean something else here than for a data file: kPathFileAccess is a port in use, not
// a directory, and kBadFileName is about the --port option, not a typed name.
std::string openPortAdvice(const Failure& f, Words say) {
  switch (f.number) {
    case err::kDeviceUnavailable:
    case err::kPathNotFound: return "Porta serial nao encontrada: conectar o cabo e conferir a opcao --port.";
    case err::kPermissionDenied:
      // The port's own account (which device, which group) follows the
      // screens once the program ends, and a command's line at once.
      return say("Sem permissao para usar a porta serial: o motivo e dito ao sair do programa.",
                 "Sem permissao para usar a porta serial.");
    case err::kBadFileName: return "O nome dado em --port nao e uma porta serial: conferir a opcao --port.";
    case err::kPathFileAccess: return "Porta serial em uso por outro programa: fechar o outro programa e repetir.";
    default: return "A porta serial nao pode ser aberta: conferir o cabo e a opcao --port.";
  }
}

// True from the first data record on, whether sending it or awaiting its reply failed. The
// handshake and the scan table do not count.
bool sendingRecords(Loc at) { return at == Loc::SendRecord || at == Loc::RecordReply; }

// Location plays no part: wherever a read stops, the data set stays as it was when the operation
// began (StepFailed, program/run_error.h), and both texts say so.
std::string readAdvice(const Failure& f) {
  return f.number == err::kDeviceUnavailable
             ? "Cabo desconectado: memoria de dados sem alteracao. Reconectar e ler de novo."
             : "Leitura interrompida: memoria de dados sem alteracao. Ler o radio de novo.";
}

// Two questions decide the text: is the cable gone, and had data records begun? kDeviceUnavailable
// at SendCall only asks to reconnect, while at RecordReply it also warns that the radio may hold
// part of the data.
std::string programAdvice(const Failure& f) {
  const bool cable = f.number == err::kDeviceUnavailable;
  if (sendingRecords(f.location))
    return cable ? "Cabo desconectado: o radio pode ter so parte dos dados. Programar de novo."
                 : "O radio pode ter so parte dos dados: programar o radio de novo.";
  return cable ? "Cabo desconectado: reconectar o cabo e tentar de novo."
               : "Falha na porta serial: conferir o cabo e tentar de novo.";
}

}  // namespace

std::string errorLineText(int number, ErrorLocation location) {
  // formatPlain puts a blank on each side of the number, so the literals carry none: 53 with
  // LoadOpen gives "Erro 53 na linha 201 ", trailing blank included.
  return "Erro" + formatPlain(number) + "na linha" + formatPlain(locationNumber(location));
}

std::string failureAdvice(const Failure& f, Audience audience) {
  const Words say{audience};
  // Tested before the kind's own advice, because with the port never opened no transfer began and
  // the port itself is what needs attention.
  const bool openingPort = f.location == Loc::OpenForProgramming || f.location == Loc::OpenForReading;
  switch (f.kind) {
    case FailureKind::Loading: return loadAdvice(f, say);
    case FailureKind::Saving: return saveAdvice(f, say);
    case FailureKind::Printing: return printAdvice(f);
    case FailureKind::Programming: return openingPort ? openPortAdvice(f, say) : programAdvice(f);
    case FailureKind::Reading: return openingPort ? openPortAdvice(f, say) : readAdvice(f);
  }
  // The switch returns for each FailureKind, so only a value outside the enum gets here; it still
  // yields a usable line.
  return programAdvice(f);
}

}  // namespace trp520
