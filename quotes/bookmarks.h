// The link file "URL" and the "MyZintra" folder in the browser's bookmark
// file, written at the end of a run from the table of every depot's holdings.
#pragma once
#include <string>

#include "base/cp850.h"
#include "base/file_error.h"
#include "portfolio/model.h"

namespace zintra {

struct TConfig;

// Writes dir + "URL" in the given character set: three overview addresses.
bool WriteLinkFile(const std::string& dir, const Portfolio& all, Zeichensatz set, FileError* error);

// The browser runs: its lock file is in NETSCAPE.
bool BookmarkBrowserRuns(const TConfig& cfg);

enum class BookmarkResult { Written, BrowserRuns, Unreadable, NotWritten };
// Replaces (or adds) the folder in the bookmark file (in ZEICHENSATZ),
// unless the browser runs; keeps the previous file as "Bookmark.Htm" in dir,
// the program directory, and takes the link file from there. The charts are
// listed by WKN and exchange as the link file has them.
// Unreadable (logged) when the bookmark file cannot be read, NotWritten when
// the new one could not be written; *error tells which file and why.
BookmarkResult UpdateBookmarkFile(const TConfig& cfg, const std::string& dir, const Portfolio& all,
                                  FileError* error);
// Copies source over target; the target is replaced as a whole or not at all.
// A failure is logged; *error names the target and the errno.
bool FileCopy(const std::string& source, const std::string& target, FileError* error);

// The three lines of the link file for the table.
std::string BuildURL(const Portfolio& pf);
// The new bookmark file from the old one; `links` is the link file's text
// (CP850) or nothing when there is none. The old file's lines are kept byte
// for byte, whatever their character set; the folder is written in `set`,
// its charts in table order or in `order`.
std::string BuildBookmarks(const std::string& oldFile, const std::string* links, const Portfolio& pf,
                           Zeichensatz set);
std::string BuildBookmarks(const std::string& oldFile, const std::string* links, const Portfolio& pf,
                           const Positions& order, Zeichensatz set);

}  // namespace zintra
