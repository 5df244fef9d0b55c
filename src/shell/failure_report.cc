#include "shell/failure_report.h"

#include "dataset/number_format.h"
#include "console/prompts.h"
#include "platform/error_numbers.h"
#include "radiolink/link_port.h"

namespace trp520 {

namespace {

// The error locations of each operation (docs/error-locations.md).
bool loading(int location) { return location >= 200 && location < 250; }
bool saving(int location) { return location >= 250 && location < 300; }
bool printing(int location) { return location >= 400 && location < 500; }
bool openingPort(int location) {
  return location == linkloc::kOpenProgramming || location == linkloc::kOpenReading;
}
bool programmingRecords(int location) {
  return location == linkloc::kSendRecord || location == linkloc::kRecordReply;
}
bool readingBlocks(int location) {
  return location >= linkloc::kSendReadCommand && location <= linkloc::kControlIndex;
}

std::string loadAdvice(int number, int location) {
  if (location != 201) return "Arquivo de dados danificado ou incompleto: usar uma copia ou outro arquivo.";
  switch (number) {
    case err::kPermissionDenied: return "Sem permissao para ler o arquivo: verificar as permissoes ou usar outro.";
    case err::kPathFileAccess: return "O nome indicado nao e um arquivo de dados (diretorio?): digitar outro nome.";
    case err::kPathNotFound: return "O diretorio do nome indicado nao existe: verificar o nome digitado.";
    case err::kBadFileName:
    case err::kBadFileNameOrNumber: return "Nome de arquivo invalido: digitar outro nome.";
    default: return "O arquivo nao pode ser lido: verificar o disco e tentar de novo.";
  }
}

std::string saveAdvice(int number) {
  switch (number) {
    case err::kPathNotFound: return "Arquivo nao gravado: o diretorio indicado nao existe. Gravar com outro nome.";
    case err::kPermissionDenied: return "Arquivo nao gravado: sem permissao de escrita. Gravar em outro diretorio.";
    case err::kDiskFull: return "Arquivo nao gravado: disco cheio. Liberar espaco no disco e gravar de novo.";
    case err::kPathFileAccess: return "Arquivo nao gravado: o nome indicado e um diretorio. Gravar com outro nome.";
    case err::kBadFileName:
    case err::kBadFileNameOrNumber: return "Arquivo nao gravado: nome de arquivo invalido. Gravar com outro nome.";
    default: return "Arquivo nao gravado: falha no disco. Verificar o disco e gravar de novo.";
  }
}

std::string printAdvice(int number) {
  if (number == err::kOutOfPaper) return "Impressora sem papel: colocar papel e imprimir de novo.";
  return "Falha na impressao: verificar a impressora e imprimir de novo.";
}

std::string openPortAdvice(int number) {
  switch (number) {
    case err::kDeviceUnavailable:
    case err::kPathNotFound: return "Porta serial nao encontrada: conectar o cabo e conferir a opcao --port.";
    case err::kPermissionDenied: return "Sem permissao para usar a porta serial: o motivo e dito ao sair do programa.";
    case err::kBadFileName: return "O nome dado em --port nao e uma porta serial: conferir a opcao --port.";
    case err::kPathFileAccess: return "Porta serial em uso por outro programa: fechar o outro programa e repetir.";
    default: return "A porta serial nao pode ser aberta: conferir o cabo e a opcao --port.";
  }
}

}  // namespace

std::string errorLineText(int number, int location) {
  return "Erro" + formatPlain(number) + "na linha" + formatPlain(location);
}

std::string failureAdvice(const StepFailed& f, MenuChoice menuChoice) {
  const int n = f.number;
  const int at = f.location;
  if (loading(at)) return loadAdvice(n, at);
  if (saving(at)) return saveAdvice(n);
  if (printing(at)) return printAdvice(n);
  if (openingPort(at)) return openPortAdvice(n);
  const bool reading = readingBlocks(at) || (!programmingRecords(at) && menuChoice == MenuChoice::ReadRadio);
  if (reading) {
    return n == err::kDeviceUnavailable ? "Cabo desconectado: memoria de dados sem alteracao. Reconectar e ler de novo."
                                        : "Leitura interrompida: memoria de dados sem alteracao. Ler o radio de novo.";
  }
  if (programmingRecords(at))
    return n == err::kDeviceUnavailable ? "Cabo desconectado: o radio pode ter so parte dos dados. Programar de novo."
                                        : "O radio pode ter so parte dos dados: programar o radio de novo.";
  return n == err::kDeviceUnavailable ? "Cabo desconectado: reconectar o cabo e tentar de novo."
                                      : "Falha na porta serial: conferir o cabo e tentar de novo.";
}

void showFailure(Console& con, const StepFailed& f, MenuChoice menuChoice) {
  // The advice goes on the row after the error line; the key wait writes
  // rows 23 and 24.
  constexpr int kLowestErrorRow = 21;
  if (f.radioLetter == 0) {
    if (con.col() != 1) con.endLine();
    if (con.row() > kLowestErrorRow) {
      con.clear();
      con.at(12, 1);
    }
    con.writeLine(errorLineText(f.number, f.location));
  }
  con.writeLine(failureAdvice(f, menuChoice));
  waitOptionIgnored(con);
}

}  // namespace trp520
