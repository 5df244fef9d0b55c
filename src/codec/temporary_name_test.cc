#include "codec/temporary_name.h"

#include <gtest/gtest.h>

#include <string>

namespace trp520 {
namespace {

// A temporary name is short and of one length whatever the target's name,
// says which target it is for and which writer holds it, and is never
// taken for a target's own name.
TEST(TemporaryName, OneLengthForEveryNameAndAPartForEachWriter) {
  const std::string names[] = {"A", "TESTE.DAT", std::string(255, 'x'), ".trp520-0123456789abcdef.tmp"};
  for (const auto& n : names) {
    const std::string t = temporaryFileName(n, 0x0123456789abcdefULL);
    EXPECT_EQ(t.size(), 45u) << n;
    EXPECT_TRUE(isTemporaryFileName(t)) << t;
    EXPECT_TRUE(isTemporaryFileNameOf(t, n)) << t;
    EXPECT_EQ(temporaryFileWriter(t), 0x0123456789abcdefULL) << t;
    EXPECT_NE(t, temporaryFileName(n, 0x0123456789abcdeeULL)) << "two writers, one name";
    EXPECT_TRUE(isTemporaryFileNameOf(temporaryFileName(n, 7), n)) << n;
  }
  EXPECT_FALSE(isTemporaryFileNameOf(temporaryFileName("A.DAT", 1), "B.DAT"));
  EXPECT_EQ(temporaryFileName("A.DAT", 1).substr(0, 25), temporaryFileName("A.DAT", 2).substr(0, 25));
}

// Names of the form written before each writer had a part of its own are
// temporary names too (left by an earlier version), and nothing else is.
TEST(TemporaryName, WhatIsATemporaryName) {
  struct Case {
    std::string name;
    bool temporary;
  };
  const std::string mine = temporaryFileName("A.DAT", 42);
  const Case cases[] = {
      {mine, true},
      {".trp520-0123456789abcdef.tmp", true},  // the earlier form
      {"TESTE.DAT", false},
      {".trp520-0123456789abcdeg.tmp", false},
      {".trp520-0123456789ABCDEF.tmp", false},
      {".trp520-0123456789abcdef.tmpx", false},
      {"trp520-0123456789abcdef.tmp", false},
      {".trp520-0123456789abcdef_0123456789abcdef.tmp", false},
      {".trp520-0123456789abcdef-0123456789abcdeg.tmp", false},
      {mine.substr(0, 44), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTemporaryFileName(c.name), c.temporary) << c.name;
  // The earlier form of a name's own temporary file is that name's too.
  const std::string earlier = mine.substr(0, 24) + ".tmp";
  EXPECT_TRUE(isTemporaryFileNameOf(earlier, "A.DAT"));
  EXPECT_EQ(temporaryFileWriter(earlier), 0u);
}

}  // namespace
}  // namespace trp520
