/*
 * Reads a fixture whole from the source tree; loading parses those bytes over an already cleared
 * data memory, so what the file does not set keeps the cleared pattern.
 */
#include "tests/support/report_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "datamemory/data_file.h"

namespace trp520::testing {

std::string reportFixture(const std::string& name) {
  std::ifstream f(std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

DataMemory loadedReportFixture(const std::string& name) {
  DataMemory m;
  clearDataMemory(m);
  EXPECT_EQ(readDataFile(reportFixture(name), m).error, 0) << name;
  return m;
}

}  // namespace trp520::testing
