// Key Q: the quote sources window, per source its last success, the counts
// of its last run and its first failure in the source's own words.
#pragma once

namespace zintra {

struct Session;

// Shows the window until a key comes; the sources file's own error when it does not read.
void ShowQuoteSources(Session& s);

}  // namespace zintra
