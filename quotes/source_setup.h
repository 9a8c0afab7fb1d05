// The quote sources as the program directory sets them up: Kursquellen.Cfg
// (or the built-in sources), the keys, and what each source did last.
#pragma once
#include <string>
#include <vector>

#include "quotes/quote_sources.h"
#include "quotes/source_keys.h"
#include "quotes/source_plan.h"
#include "quotes/source_state.h"

namespace zintra {

struct Portfolio;

struct SourceSetup {
  QuoteSources sources;
  SourceKeys keys;
  SourceStates states;
  bool usable = false;                // the sources file read; otherwise no source is fetched
  std::vector<std::string> messages;  // a file that did not read, a readable keys file (CP850)
};

SourceSetup LoadSourceSetup(const std::string& dir);

// The old quote files are still fetched while a source of FORMAT klassisch is named.
bool UsesClassicFiles(const QuoteSources& qs);

// The plan for the table of every depot's holdings; empty when the sources did not read.
SourcePlan PlanOf(const SourceSetup& setup, const Portfolio& all, double now);

}  // namespace zintra
