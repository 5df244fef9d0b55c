// The system's words for an errno value ("Permission denied"), as the C
// locale has them whatever locale the program runs in: the program's own
// texts are fixed, and a reason inside them must not change language (or
// bring accents) with the desktop's settings.
#pragma once

#include <string>

namespace trp520 {

std::string errorText(int errnoValue);

}  // namespace trp520
