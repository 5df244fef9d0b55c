/*
 * Turns the date, time, number and label of a read into a file name and writes the image under the
 * first such name that is free. keep() makes the folder, then tries the numbers in turn, and
 * FileStore::writeNew decides who gets a name, so no lock or counter is shared between callers.
 * Whatever goes wrong comes back as text in Kept::failure, with Kept::path left empty.
 */
#include "radiolink/read_backups.h"

#include <algorithm>

#include "codec/cp437.h"
#include "codec/utf8.h"
#include "datamemory/data_file.h"
#include "platform/clock.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"

namespace trp520 {

namespace {

std::string dashed(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '/' || c == ':' || c == ' ') c = '-';
  return out;
}

// The most copies one second can take before the folder is given up: the
// copy's number has two digits.
constexpr int kCopiesPerSecond = 99;

std::string reason(int number) {
  switch (number) {
    case err::kPermissionDenied: return "sem permissao de escrita";
    case err::kDiskFull: return "disco cheio";
    case err::kPathNotFound: return "uma parte do caminho nao e um diretorio";
    case err::kPathFileAccess: return "o nome e de um arquivo, nao de um diretorio";
    default: return "falha no disco (erro " + std::to_string(number) + ")";
  }
}

}  // namespace

std::string labelForFileName(std::string_view label) {
  std::string out;
  // Each pass adds exactly one byte, so the limit of 40 counts characters of the result: a
  // two-byte accented letter uses up one place.
  for (std::size_t at = 0; at < label.size() && out.size() < 40;) {
    std::size_t length = 0;
    const auto c = utf8::next(label.substr(at), length);
    // A length of zero still moves on by one byte; otherwise a stray byte would keep the loop here
    // for ever.
    at += length > 0 ? length : 1;
    const bool kept = c && ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                            *c == '-' || *c == '_' || *c == '.');
    const auto base = c && !kept ? cp437::baseLetter(*c) : std::nullopt;
    out += kept ? static_cast<char>(*c) : base ? *base : '-';
  }
  // A name of dots alone ("." or "..") is no file's name.
  if (out.find_first_not_of('.') == std::string::npos) std::replace(out.begin(), out.end(), '.', '-');
  return out;
}

std::string backupFileName(std::string_view date, std::string_view time, int n, std::string_view label) {
  // The date is dashed before it is reordered: "12/22/2026" and "12-22-2026" both become
  // "2026-12-22".
  std::string name = sortableDate(dashed(date)) + "_" + dashed(time) + "-";
  // Without the zero, copy 10 would sort before copy 2.
  if (n < 10) name += '0';
  name += std::to_string(n);
  if (!label.empty()) name += "_" + labelForFileName(label);
  return name + ".dat";
}

ReadBackups ReadBackups::fromEnvironment(const EnvironmentLookup& env) {
  auto state = userStateDirectory(env);
  if (!state) return ReadBackups(std::nullopt);
  return ReadBackups(*state / "trp520" / "backups");
}

ReadBackups::Kept ReadBackups::keep(const DataMemory& image, const std::string& date, const std::string& time,
                                    std::string_view label) const {
  Kept kept;
  const std::string head = "copia do radio lido nao gravada";
  if (!folder_) {
    kept.failure = head + ": nem XDG_STATE_HOME nem HOME indicam um diretorio";
    return kept;
  }
  const std::string where = " em " + folder_->string();
  if (const int e = makeDirectories(*folder_); e != 0) {
    kept.failure = head + where + ": " + reason(e);
    return kept;
  }
  const FileStore store(*folder_);
  for (int n = 1; n <= kCopiesPerSecond; ++n) {
    // The label is part of the name, so reads of two differently labelled radios in one second can
    // both be number 01.
    const std::string name = backupFileName(date, time, n, label);
    const NameKind kind = store.kind(name);
    // An Unknown name is still tried, so that writeNew's error number gives the reason for the
    // failure.
    if (kind != NameKind::Missing && kind != NameKind::Unknown) continue;
    // Another program may take the same name at the same moment (a read on
    // another port): only one of them gets it, the other takes the next.
    const int e = store.writeNew(name, writeDataFile(image, name, date, time));
    if (e == err::kFileAlreadyExists) continue;
    if (e != 0) {
      kept.failure = head + where + ": " + reason(e);
      return kept;
    }
    kept.path = *folder_ / name;
    return kept;
  }
  kept.failure = head + where + ": ja ha " + std::to_string(kCopiesPerSecond) + " copias deste segundo";
  return kept;
}

}  // namespace trp520
