/*
 * Fills the two legacy files from plain formulas over a running number, so a repeated run stores
 * the same field values. The records are collected in memory and go out in one write per file.
 */
#include "bench/legacy_files.h"

#include <fstream>
#include <stdexcept>

#include "support/legacy_writer.h"

namespace zintra::bench {

namespace {

constexpr int kRecords = 500;

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The flush forces buffered bytes out here, because an error during the stream's destructor
  // would go unnoticed.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteLegacyDepot(const std::string& dir) {
  using test::legacy::HoldingRecord;
  std::vector<std::string> names;
  for (int k = 1; k <= kMaxDepots; ++k) names.push_back("Depot " + std::to_string(k));
  Write(dir + "Depot.zn", test::legacy::DepotNameRecords(names));

  std::vector<HoldingRecord> records;
  for (int n = 1; n <= kRecords; ++n) {
    HoldingRecord r;
    // Depots are dealt out in turn: with nine, 500 records put 56 into each of depots 1 to 5 and
    // 55 into 6 to 9. n = 17 gives Stueck 27, KaufKurs 27.25, DepotID 8 and Flag 1.
    r.WKN(std::to_string(100000 + n)).Symbol("S" + std::to_string(n))
        .Name("Aktie " + std::to_string(n)).Boerse("F").KaufKurs(10 + n % 90 + 0.25)
        .Waehrung("EUR").Faktor(1).Stueck(10 + n % 50).KaufDatum(36000 + n * 5)
        .Gebuehr1(4.9).Gebuehr2(0.25).Gebuehr3(0).Dividende(0)
        .Flag(n % 17 == 0 ? 1 : 0).DepotID((n - 1) % kMaxDepots + 1);
    records.push_back(r);
  }
  Write(dir + "Depot.Dat", test::legacy::Concat(records));
}

}  // namespace zintra::bench
