/*
 * Switches the C library's locale and puts the former one back on destruction, if it was switched.
 */
#include "tests/support/scoped_locale.h"

#include <clocale>

namespace trp520::testing {

ScopedLocale::ScopedLocale(std::initializer_list<const char*> names) {
  // Copied at once, since later setlocale calls may overwrite the returned text.
  if (const char* now = std::setlocale(LC_ALL, nullptr)) previous_ = now;
  for (const char* n : names) {
    if (std::setlocale(LC_ALL, n) != nullptr) {
      name_ = n;
      return;
    }
  }
}

ScopedLocale::~ScopedLocale() {
  if (active()) std::setlocale(LC_ALL, previous_.c_str());
}

ScopedLocale brazilianLocale() { return ScopedLocale({"pt_BR.UTF-8", "pt_BR.utf8", "Portuguese_Brazil.1252", "pt-BR"}); }

}  // namespace trp520::testing
