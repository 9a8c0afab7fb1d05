// The files written for every depot's holdings: the download command file,
// the chart command file, the link file and the browser's bookmark folder.
// Writing them takes milliseconds, so no window announces it; only a failure
// is shown.
#pragma once

namespace zintra {

struct Portfolio;
struct Session;
struct SourcePlan;
struct SourceSetup;

// The download command file for the table of every depot's holdings;
// nothing with /NOWGET.
void WriteWGetCmd(Session& s, const Portfolio& all);
// The same for a plan already made: the old quote files' lines only while a
// source of FORMAT klassisch is named.
void WriteWGetCmd(Session& s, const Portfolio& all, const SourceSetup& setup, const SourcePlan& plan);
// After a purchase or deletion: WriteWGetCmd for every depot, then the
// current depot is loaded and sorted again.
void RewriteWGetCmd(Session& s);
// Key C: "Charts.Cmd" for every depot, then the current depot is loaded and
// sorted again; a failure is shown and logged.
void WriteChartsCmd(Session& s);
// At the end, with the table of every depot's holdings.
void WriteURL(Session& s, const Portfolio& all);
void WriteBookmark(Session& s, const Portfolio& all);

}  // namespace zintra
