// The program's banner, shown at start and end and written into reports.
#pragma once

namespace zintra {

constexpr const char* kBanner = "MyZintra v1.21 (19.12.2002)";

}  // namespace zintra
