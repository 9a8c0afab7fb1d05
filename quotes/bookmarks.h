// The link file "URL" and the "MyZintra" folder in the browser's bookmark
// file, written at the end of a run from the table of every depot's holdings.
#pragma once
#include <string>

namespace zintra {

struct App;
struct Portfolio;

// Writes ProgramDir() + "URL": three overview addresses.
void WriteURL(App& app);
// Replaces (or adds) the folder in the bookmark file, unless the browser
// runs; keeps the previous file as "Bookmark.Htm".
void WriteBookmark(App& app);
// Copies source over target; the target is replaced as a whole or not at all.
// A failure is logged; err gets its errno.
bool FileCopy(const std::string& source, const std::string& target, int* err = nullptr);

// The three lines of the link file for the table (which it sorts).
std::string BuildURL(Portfolio& pf);
// The new bookmark file from the old one; `links` is the link file's text
// or nothing when there is none.
std::string BuildBookmarks(const std::string& oldFile, const std::string* links, Portfolio& pf);

}  // namespace zintra
