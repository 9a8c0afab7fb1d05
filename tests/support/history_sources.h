// The built-in quote sources with their hosts reached through a local
// stand-in: the recorded history answers by what they were asked for.
#pragma once
#include <string>

#include "support/stand_in_sources.h"

namespace zintra::test {

// The built-in Kursquellen.Cfg with plain http, so that wget's proxy
// options lead every request to the stand-in.
std::string StandInQuoteSources();
// The recorded answer of the portal (SAP.DE, AAPL; a 404 for any other
// symbol) and of the ECB (USD), by the request's target.
HttpAnswer RecordedHistory(const std::string& target);

}  // namespace zintra::test
