// One quote source's answer through its extractor and the checks: what is
// taken must hold what the checks promise.
#pragma once
#include <string_view>

#include "quotes/quote_sources.h"

namespace zintra::fuzz {

// The source's answer read as a holding's quote and as a factor.
void CheckSourceAnswer(const QuoteSource& source, std::string_view body);
// A source of the built-in ones, or the one given as Kursquellen.Cfg text.
const QuoteSource& FuzzSource(std::string_view name, std::string_view ownText = {});

}  // namespace zintra::fuzz
