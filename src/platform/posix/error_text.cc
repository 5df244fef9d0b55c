#include "platform/error_text.h"

#include <locale.h>
#include <string.h>

namespace trp520 {

std::string errorText(int errnoValue) {
  // Made once and never changed: the C locale's messages.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (c == static_cast<locale_t>(nullptr)) return strerror(errnoValue);
  return strerror_l(errnoValue, c);
}

}  // namespace trp520
