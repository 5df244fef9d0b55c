#include "report/listing.h"

#include <gtest/gtest.h>

#include "dataset/field_model.h"
#include "dataset/loading.h"
#include "tests/support/report_fixtures.h"

namespace trp520 {
namespace {

// The fixture loaded as "P" loads it: its date and time from the file.
DataSetState fixture(const std::string& name) {
  DataFileLoad load = loadDataFile(testing::reportFixture(name));
  EXPECT_EQ(load.outcome, DataFileLoad::Outcome::Accepted) << name;
  return load.data;
}

std::string bytes(const std::vector<ListingPiece>& pieces) {
  std::string out;
  for (const ListingPiece& p : pieces) out += p.bytes;
  return out;
}

struct Golden {
  const char* fixture;
  const char* fileName;
  const char* golden;
};
const Golden kGoldens[] = {
    {"compressed.dat", "/srv/radio/listagens/frota-municipal/FROTA.DAT", "compressed.prn"},
    {"plain.dat", "B20.DAT", "plain.prn"},
    {"full.dat", "FULL99.DAT", "full.prn"},
};

// The listing of a data set is its golden listing, byte for byte, whether
// or not the data set was normalised first; no piece is empty, and only
// the condensed-print frame of a "%" comment is control bytes.
TEST(Listing, GoldenListingsFromTheDataSetAlone) {
  for (const Golden& g : kGoldens) {
    SCOPED_TRACE(g.fixture);
    const DataSetState data = fixture(g.fixture);
    const std::vector<ListingPiece> pieces = listing(data, g.fileName);
    EXPECT_EQ(bytes(pieces), testing::reportFixture(g.golden));
    DataSetState normalised = data;
    normalise(normalised);
    EXPECT_EQ(bytes(listing(normalised, g.fileName)), bytes(pieces));

    // Handed over one by one, the very same pieces.
    std::vector<ListingPiece> taken;
    writeListing(data, g.fileName,
                 [&taken](ListingPiece::Kind kind, std::string_view b) { taken.push_back({kind, std::string(b)}); });
    ASSERT_EQ(taken.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(taken[i].kind, pieces[i].kind) << i;
      EXPECT_EQ(taken[i].bytes, pieces[i].bytes) << i;
    }

    int controls = 0;
    for (const ListingPiece& p : pieces) {
      EXPECT_FALSE(p.bytes.empty());
      if (p.kind == ListingPiece::Kind::Control) ++controls;
    }
    const bool compressed = data.mem[1200] == '%';
    EXPECT_EQ(controls, compressed ? 2 : 0);
    if (compressed) {
      EXPECT_EQ(pieces.front().kind, ListingPiece::Kind::Control);
      EXPECT_EQ(pieces.back().kind, ListingPiece::Kind::Control);
    }
  }
}

}  // namespace
}  // namespace trp520
