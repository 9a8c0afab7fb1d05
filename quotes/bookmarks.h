// The link file "URL" and the "MyZintra" folder in the browser's bookmark
// file, written at the end of a run from the table of every depot's holdings.
#pragma once
#include <string>

#include "base/cp850.h"

namespace zintra {

struct Portfolio;
struct TConfig;

// Writes ProgramDir() + "URL" in the given character set: three overview
// addresses; a failure is logged.
bool WriteLinkFile(Portfolio& all, Zeichensatz set);

// The browser runs: its lock file is in NETSCAPE.
bool BookmarkBrowserRuns(const TConfig& cfg);

enum class BookmarkResult { Written, BrowserRuns, Unreadable };
// Replaces (or adds) the folder in the bookmark file (in ZEICHENSATZ),
// unless the browser runs; keeps the previous file as "Bookmark.Htm". Unreadable (err = errno,
// logged) when the bookmark file cannot be read.
BookmarkResult UpdateBookmarkFile(const TConfig& cfg, Portfolio& all, int& err);
// Copies source over target; the target is replaced as a whole or not at all.
void FileCopy(const std::string& source, const std::string& target);

// The three lines of the link file for the table (which it sorts).
std::string BuildURL(Portfolio& pf);
// The new bookmark file from the old one; `links` is the link file's text
// (CP850) or nothing when there is none. The old file's lines are kept byte
// for byte, whatever their character set; the folder is written in `set`.
std::string BuildBookmarks(const std::string& oldFile, const std::string* links, Portfolio& pf,
                           Zeichensatz set);

}  // namespace zintra
