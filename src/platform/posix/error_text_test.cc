#include "platform/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/scoped_locale.h"

namespace trp520 {
namespace {

// A reason inside the program's texts stays in the C locale's words on a
// Brazilian desktop, where strerror says "Permissao negada" with accents.
TEST(ErrorText, TheSameWordsInEveryLocale) {
  struct Case { int e; const char* text; };
  const Case cases[] = {{EACCES, "Permission denied"}, {ENOENT, "No such file or directory"}, {EFBIG, "File too large"}};
  for (const auto& c : cases) EXPECT_EQ(errorText(c.e), c.text);
  const auto brazil = testing::brazilianLocale();
  if (!brazil.active()) GTEST_SKIP() << "no Portuguese (Brazil) locale on this system";
  for (const auto& c : cases) EXPECT_EQ(errorText(c.e), c.text) << brazil.name();
}

}  // namespace
}  // namespace trp520
