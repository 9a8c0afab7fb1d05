/*
 * Loads sources, keys and saved states from the program directory and makes the fetch plan from
 * them. A failed load leaves a message and does not stop the others.
 */
#include "quotes/source_setup.h"

#include <algorithm>

namespace zintra {

SourceSetup LoadSourceSetup(const std::string& dir) {
  SourceSetup setup;
  std::string err;
  setup.usable = LoadQuoteSources(dir, &setup.sources, &err);
  if (!setup.usable) setup.messages.push_back(err);
  std::string warning, keyErr;
  if (!LoadSourceKeys(dir, &setup.keys, &warning, &keyErr)) setup.messages.push_back(keyErr);
  if (!warning.empty()) setup.messages.push_back(warning);
  setup.states = LoadSourceStates(dir);
  return setup;
}

bool UsesClassicFiles(const QuoteSources& qs) {
  return std::any_of(qs.sources.begin(), qs.sources.end(),
                     [](const QuoteSource& s) { return s.format == SourceFormat::kKlassisch; });
}

SourcePlan PlanOf(const SourceSetup& setup, const Portfolio& all, double now) {
  // Without usable sources the plan stays empty, so nothing is fetched.
  if (!setup.usable) return {};
  return PlanSourceFetches(setup.sources, setup.keys, setup.states, all, now);
}

}  // namespace zintra
