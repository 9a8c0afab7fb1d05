// The recorded history answers of tests/fixtures/history; the shapes of
// their sources are in history_shapes.h.
#pragma once
#include <string>

#include "support/history_shapes.h"

namespace zintra::test {

std::string HistoryFixture(const std::string& name);

}  // namespace zintra::test
