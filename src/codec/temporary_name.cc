/*
 * Builds and recognises temporary file names made of a hash of the target's name and a writer's
 * number. Both parts are written as fixed-width lowercase hexadecimal, so recognition can go by
 * length and position alone. namePart gives the beginning that all names for one target share,
 * which is what ties a candidate to its target.
 */
#include "codec/temporary_name.h"

namespace trp520 {
namespace {

constexpr std::string_view kPrefix = ".trp520-";
constexpr std::string_view kSuffix = ".tmp";
// A 64-bit value in hexadecimal, four bits to a digit.
constexpr std::size_t kDigits = 16;
// ".trp520-" NAME ".tmp", as written before each writer had a part of its own.
constexpr std::size_t kEarlierSize = kPrefix.size() + kDigits + kSuffix.size();
// ".trp520-" NAME "-" WRITER ".tmp"
constexpr std::size_t kSize = kPrefix.size() + kDigits + 1 + kDigits + kSuffix.size();

// FNV-1a: the same name gives the same digits in every run.
std::uint64_t nameHash(std::string_view s) {
  std::uint64_t h = 14695981039346656037ULL;
  // Bytes are taken as unsigned, so one above 0x7F is not sign-extended and the digits do not
  // depend on whether char is signed.
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

void appendHex(std::string& out, std::uint64_t v) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The highest digit comes first and zeros are kept: 1 becomes fifteen zeros and a 1.
  for (std::size_t i = 0; i < kDigits; ++i) out += kHex[(v >> (4 * (kDigits - 1 - i))) & 0xF];
}

bool isHex(std::string_view digits) {
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Expects digits that isHex accepts; sixteen of them just fill the 64 bits.
std::uint64_t hexValue(std::string_view digits) {
  std::uint64_t v = 0;
  for (char c : digits) v = v * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  return v;
}

// The name's part: ".trp520-" and the 16 digits of the target's name.
std::string namePart(std::string_view fileName) {
  std::string name(kPrefix);
  appendHex(name, nameHash(fileName));
  return name;
}

}  // namespace

std::string temporaryFileName(std::string_view fileName, std::uint64_t writer) {
  std::string name = namePart(fileName);
  name += '-';
  appendHex(name, writer);
  name += kSuffix;
  return name;
}

bool isTemporaryFileName(std::string_view fileName) {
  if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return false;
  // The length is settled before any digit is read, so the substr offsets stay inside the name: 28
  // characters here, 45 for the form with a writer.
  if (fileName.size() == kEarlierSize) return isHex(fileName.substr(kPrefix.size(), kDigits));
  if (fileName.size() != kSize || fileName[kPrefix.size() + kDigits] != '-') return false;
  return isHex(fileName.substr(kPrefix.size(), kDigits)) && isHex(fileName.substr(kPrefix.size() + kDigits + 1, kDigits));
}

bool isTemporaryFileNameOf(std::string_view candidate, std::string_view fileName) {
  return isTemporaryFileName(candidate) && candidate.starts_with(namePart(fileName));
}

std::uint64_t temporaryFileWriter(std::string_view fileName) {
  if (fileName.size() != kSize) return 0;
  return hexValue(fileName.substr(kPrefix.size() + kDigits + 1, kDigits));
}

}  // namespace trp520
