// A small depot for the export and command-line tests: a duplicate symbol, a
// watched holding, a foreign currency, funds without a symbol, quote times
// with and without a time of day.
#pragma once
#include <string>
#include <vector>

#include "support/test_env.h"

namespace zintra::test {

// The quote day the expected files of tests/fixtures/exports were made for.
double ExportFixtureDay();
// Inserts the seven holdings into depot `depot`, each with a quote on quoteDay.
void SeedExportDepot(TestDatabase& tdb, int depot, double quoteDay);
// A file of tests/fixtures/exports.
std::string ExportFixture(const std::string& name);
// The lines of a text that ends every line in CR LF; the last element holds
// what follows the last CR LF (empty for a well-formed file).
std::vector<std::string> CrLfLines(const std::string& text);

}  // namespace zintra::test
