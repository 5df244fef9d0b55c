#include "platform/error_text.h"

#include <cstring>

namespace trp520 {

// The Windows C runtime's messages are the same in every locale.
std::string errorText(int errnoValue) { return std::strerror(errnoValue); }

}  // namespace trp520
