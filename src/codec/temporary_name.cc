#include "codec/temporary_name.h"

#include <cstdint>

namespace trp520 {
namespace {

constexpr std::string_view kPrefix = ".trp520-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kDigits = 16;

// FNV-1a: the same name gives the same temporary name in every run.
std::uint64_t nameHash(std::string_view s) {
  std::uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace

std::string temporaryFileName(std::string_view fileName) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name(kPrefix);
  const std::uint64_t h = nameHash(fileName);
  for (std::size_t i = 0; i < kDigits; ++i) name += kHex[(h >> (4 * (kDigits - 1 - i))) & 0xF];
  name += kSuffix;
  return name;
}

bool isTemporaryFileName(std::string_view fileName) {
  if (fileName.size() != kPrefix.size() + kDigits + kSuffix.size()) return false;
  if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return false;
  for (char c : fileName.substr(kPrefix.size(), kDigits))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace trp520
