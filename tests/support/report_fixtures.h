// The data files and listings of tests/fixtures/report, for the tests
// that start from them: their bytes, or the data memory their load leaves.
#pragma once

#include <string>

#include "datamemory/data_memory.h"

namespace trp520::testing {

// The bytes of tests/fixtures/report/NAME (empty when it is missing).
std::string reportFixture(const std::string& name);

// The data memory a load of the data file tests/fixtures/report/NAME
// leaves (a failed load is a test failure).
DataMemory loadedReportFixture(const std::string& name);

}  // namespace trp520::testing
