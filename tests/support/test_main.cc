// The tests' main: the tests run in the locale of their environment, as
// the program would (make test runs them once more with LANG=pt_BR.UTF-8),
// so that nothing that reads or writes a number may lean on the C locale.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
