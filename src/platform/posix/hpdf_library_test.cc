#include "platform/posix/hpdf_library.h"

#include <gtest/gtest.h>

#include <string>

namespace trp520 {
namespace {

// The library of the build opens with every function the PDF printer
// calls; a file that is not there, or a library that is not libharu,
// gives nothing and says why.
TEST(HpdfLibrary, OpensWithEveryFunctionOrSaysWhyNot) {
  std::string why;
  const auto lib = HpdfLibrary::open(why);
  ASSERT_NE(lib, nullptr) << why;
  EXPECT_NE(lib->New, nullptr);
  EXPECT_NE(lib->ReadFromStream, nullptr);
  HPDF_Doc doc = lib->New(nullptr, nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(lib->AddPage(doc), nullptr);
  lib->Free(doc);

  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"libtrp520-no-such-library.so", "libtrp520-no-such-library.so"},
      {"libc.so.6", "libc.so.6 has no HPDF_New"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_EQ(HpdfLibrary::openFile(c.file, reason), nullptr) << c.file;
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
  }
}

}  // namespace
}  // namespace trp520
