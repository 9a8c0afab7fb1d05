// The key help window (F1 on the main screen).
#pragma once

namespace zintra {

struct Session;

void ShowKeyHelp(Session& app);

}  // namespace zintra
