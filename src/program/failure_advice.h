// What a failure is called and what to do about it, in the words of the
// one who reads it: on a screen, the screens' words (type another name,
// save under another name); on a command's standard error, the words of a
// command line, which has no name to type again and no "G".
#pragma once

#include <string>

#include "program/failure.h"

namespace trp520 {

enum class Audience { Screen, Command };

// "Erro n na linha m ", each number in the plain format.
std::string errorLineText(int number, ErrorLocation location);
inline std::string errorLineText(const Failure& f) { return errorLineText(f.number, f.location); }

// One plain line for failure `f`: what failed, and what can be done about
// it. Never longer than 79 characters, so it fits one row of a screen.
std::string failureAdvice(const Failure& f, Audience audience);

}  // namespace trp520
