/*
 * Checks the prompt from raw bytes to answer, with the real TerminalKeyDecoder in front of
 * NamePrompt. type() plays the terminal: it decodes the bytes, presses the keys until one answers,
 * and gathers the echo on the way. The table then compares step, echo and, for a named radio, the
 * name.
 */
#include "commands/name_prompt.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

struct Answer {
  NamePrompt::Step step = NamePrompt::Step::Typing;
  std::string name;
  std::string echo;
  int keysLeft = 0;  // keys typed after the prompt was answered
};

// Types `bytes` at a prompt as a terminal sends them, until it is answered.
Answer type(const std::string& bytes) {
  TerminalKeyDecoder keys;
  for (char b : bytes) keys.feed(b);
  keys.finish();
  NamePrompt prompt;
  Answer a;
  while (auto k = keys.take()) {
    // An answered prompt gets no more keys, so the "VTR" after "q" cannot change the answer.
    if (a.step != NamePrompt::Step::Typing) {
      ++a.keysLeft;
      continue;
    }
    a.step = prompt.press(*k);
    a.echo += prompt.takeEcho();
  }
  // Keys that ran out without an answer count as the end of the input: "ab" alone gives Ended.
  if (a.step == NamePrompt::Step::Typing) a.step = prompt.press(TypedKey{TypedKey::Kind::Ended, {}});
  a.name = prompt.name();
  return a;
}

TEST(NamePrompt, WhatIsTypedAnswersThePrompt) {
  using Step = NamePrompt::Step;
  struct Case {
    const char* what;
    std::string bytes;
    Step step;
    std::string name;
    std::string echo;
  };
  const std::string eighty(80, 'n');
  // The literal with four Backspaces is split before "c" because a hex escape takes in each hex
  // digit that follows: "\x7fc" would be one escape, not two characters. In the last case x and y
  // each add a bell and leave the 80 characters alone.
  const Case cases[] = {
      {"a name and Enter", "VTR 7\r", Step::Named, "VTR 7", "VTR 7"},
      {"Enter alone: the running number", "\r", Step::Named, "", ""},
      {"q ends the series, whatever follows", "qVTR\r", Step::Ended, "", ""},
      {"Q too", "Q", Step::Ended, "", ""},
      {"the space bar goes on unnamed", " x\r", Step::Unnamed, "", ""},
      {"Esc goes on unnamed", "\x1b", Step::Unnamed, "", ""},
      {"an arrow goes on unnamed", "\x1b[A", Step::Unnamed, "", ""},
      {"a q inside a name is a letter", "Aqua\r", Step::Named, "Aqua", "Aqua"},
      {"Backspace takes back a character of two bytes", "S\xc3\xa3\x7fo\r", Step::Named, "So",
       "S\xc3\xa3\b \bo"},
      {"Esc takes back the whole name, then q ends", "ab\x1bq", Step::Ended, "", "ab\b \b\b \b"},
      {"all taken back, the space bar goes on", "a\x7f ", Step::Unnamed, "", "a\b \b"},
      {"blanks after the name are dropped", "Base 2  \r", Step::Named, "Base 2", "Base 2  "},
      {"a letter taken back, then the input ends", "x\x7f", Step::Ended, "", "x\b \b"},
      {"Backspace once too often starts no radio", "ab\x7f\x7f\x7f\x7f" "c\r", Step::Named, "c", "ab\b \b\b \bc"},
      {"an arrow inside a name does nothing", "ab\x1b[Dc\r", Step::Named, "abc", "abc"},
      {"the input ends while typing", "ab", Step::Ended, "ab", "ab"},
      {"no more than 80 characters", eighty + "xy\r", Step::Named, eighty, eighty + "\a\a"},
  };
  for (const auto& c : cases) {
    const Answer a = type(c.bytes);
    EXPECT_EQ(a.step, c.step) << c.what;
    // name() has a meaning only with Step::Named, so the names of the other cases are not
    // compared.
    if (c.step == Step::Named) {
      EXPECT_EQ(a.name, c.name) << c.what;
    }
    EXPECT_EQ(a.echo, c.echo) << c.what;
  }
}

}  // namespace
}  // namespace trp520::commands
