/*
 * Prints the measured samples as fixed-width text tables and judges them against their targets.
 * PrintReport creates one Targets object and hands it to each table printer; a cell that has a
 * target goes through its Check, which returns the text to print and counts a miss. The growth
 * tables pair rows of two shape tables by action name, so names must agree between them. The final
 * count of misses is also the return value.
 */
#include "bench/report.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace zintra::bench {

namespace {

// fmt must take exactly one double. Text longer than 31 characters is cut, not overrun.
std::string Format(const char* fmt, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// A time or a gain; ">" marks a lower bound (the budget ended the run).
std::string Ms(const Samples& s) {
  // One decimal below 100, none from there on: 12.34 prints as 12.3 and 250.4 as 250, which keeps
  // the column narrow.
  if (s.empty()) return "-";
  return (s.LowerBound() ? ">" : "") + Format(s.Ms() < 100 ? "%.1f" : "%.0f", s.Ms());
}

std::string Statements(const Samples& s) {
  // Samples taken without a database have no statement count worth showing, so they get a dash
  // rather than 0.
  if (s.empty() || !s.database) return "-";
  return (s.LowerBound() ? ">" : "") + std::to_string(s.Statements());
}

std::string Gain(const Samples& fast, const Samples& slow) {
  // A zero time for the fast side would divide by zero, so it gives a dash like missing samples
  // do.
  if (fast.empty() || slow.empty() || !fast.database || fast.Ms() <= 0) return "-";
  // With slow at 120 ms and fast at 10 ms the gain is 12.0. If the slow run was cut off, its true
  // time is longer, so the gain is a lower bound too and gets the same mark.
  const double gain = slow.Ms() / fast.Ms();
  return (slow.LowerBound() ? ">" : "") + Format(gain < 100 ? "%.1f" : "%.0f", gain);
}

void Line(char c) { std::printf("%s\n", std::string(141, c).c_str()); }

// Collects the verdicts of one report. Check both words the verdict and counts it, so it must be
// called once per printed target; a second call for the same cell would count a miss twice.
class Targets {
 public:
  std::string Check(bool ok, const std::string& what) {
    if (!ok) ++missed_;
    return (ok ? "ok " : "MISSED ") + what;
  }
  int missed() const { return missed_; }

 private:
  int missed_ = 0;
};

// Prints one portfolio shape, a row per action and a column group per connection. The header, the
// units line and the row format repeat the same widths, so a changed column has to be changed in
// all three. Without noIndex its three cells stay blank, which differs from the dash for samples
// that are empty.
void PrintShape(const ShapeTable& t, Targets& targets) {
  std::printf("\n%s\n", t.title.c_str());
  Line('=');
  std::printf("%-38s | %-14s | %-20s | %-14s | %-14s | %-14s | %s\n", "", "local socket",
              "without sec. indexes", "1 ms RTT", "5 ms RTT", "20 ms RTT", "target at 5 ms");
  std::printf("%-38s | %7s %6s | %7s %6s %5s | %7s %6s | %7s %6s | %7s %6s |\n", "action", "ms",
              "trips", "ms", "trips", "gain", "ms", "trips", "ms", "trips", "ms", "trips");
  Line('-');
  for (const ActionRow& r : t.rows) {
    std::string target;
    // A limit of 0 leaves the target cell blank, and a row not measured at 5 ms shows a dash;
    // neither counts as a miss. A run ended by its budget does miss, even if the time reached is
    // under the limit, because the real time is unknown.
    if (r.maxMsAt5 > 0)
      target = r.rtt5.empty() ? "-"
                              : targets.Check(!r.rtt5.LowerBound() && r.rtt5.Ms() < r.maxMsAt5,
                                              "< " + Format("%.0f", r.maxMsAt5) + " ms");
    std::printf(
        "%-38s | %7s %6s | %7s %6s %5s | %7s %6s | %7s %6s | %7s %6s | %s\n", r.name.c_str(),
        Ms(r.local).c_str(), Statements(r.local).c_str(), t.noIndex ? Ms(r.noIndex).c_str() : "",
        t.noIndex ? Statements(r.noIndex).c_str() : "",
        t.noIndex ? Gain(r.local, r.noIndex).c_str() : "", Ms(r.rtt1).c_str(),
        Statements(r.rtt1).c_str(), Ms(r.rtt5).c_str(), Statements(r.rtt5).c_str(),
        Ms(r.rtt20).c_str(), Statements(r.rtt20).c_str(), target.c_str());
  }
}

void PrintReferences(const ReferenceTable& t, Targets& targets) {
  std::printf("\n%s\n", t.title.c_str());
  Line('-');
  std::printf("%-38s | %-14s | %-14s | %6s | %s\n", "", "set-based", "per holding", "", "");
  std::printf("%-38s | %7s %6s | %7s %6s | %6s | %s\n", "statements of", "ms", "trips", "ms",
              "trips", "gain", "target");
  for (const ReferenceRow& r : t.rows) {
    // Unlike in the shape table, a targeted row without samples on either side is a miss. With
    // kMinGain at 8, a set-based time of 5 ms needs at least 40 ms per holding.
    const std::string target =
        r.targeted ? targets.Check(!r.setBased.empty() && !r.perHolding.empty() &&
                                       r.perHolding.Ms() >= kMinGain * r.setBased.Ms(),
                                   ">= " + Format("%.0f", kMinGain) + "x")
                   : "";
    std::printf("%-38s | %7s %6s | %7s %6s | %6s | %s\n", r.name.c_str(), Ms(r.setBased).c_str(),
                Statements(r.setBased).c_str(), Ms(r.perHolding).c_str(),
                Statements(r.perHolding).c_str(), Gain(r.setBased, r.perHolding).c_str(),
                target.c_str());
  }
}

// Round trips of each action with the small and the large depot: they must
// not grow with the holdings.
void PrintGrowth(const ShapeTable& small, const ShapeTable& large, Targets& targets) {
  // The map points into large.rows instead of copying samples, so the table must outlive it
  // unchanged. Should a name occur twice, the later row wins.
  std::map<std::string, const Samples*> big;
  for (const ActionRow& r : large.rows) big[r.name] = &r.local;
  std::printf("\nround trips per action as the holdings grow (local runs)\n");
  Line('-');
  std::printf("%-38s | %9s | %9s | %s\n", "action", "small", "large", "target: the same");
  for (const ActionRow& r : small.rows) {
    // Actions that don't use the database, or that the large table lacks, are left out and not
    // counted as missed.
    if (!r.local.database || !big.count(r.name)) continue;
    const Samples& b = *big[r.name];
    // The counts must be equal, with no tolerance; a side without samples fails.
    const bool same = !r.local.empty() && !b.empty() && r.local.Statements() == b.Statements();
    std::printf("%-38s | %9s | %9s | %s\n", r.name.c_str(), Statements(r.local).c_str(),
                Statements(b).c_str(), targets.Check(same, "").c_str());
  }
}

// Each action's time (local socket) and round trips on the depot of 500 in
// the database of 10,000 holdings against the one of 1,000.
void PrintTimeGrowth(const GrowthTable& g, Targets& targets) {
  std::map<std::string, const Samples*> grown;
  for (const ActionRow& r : g.grown->rows) grown[r.name] = &r.local;
  std::printf("\ngrowth: %s against %s (local runs); the jobs over every depot per holding of the "
              "database\n",
              g.grown->title.c_str(), g.base->title.c_str());
  Line('-');
  std::printf("%-38s | %7s %6s | %7s %6s | %6s | %s\n", "action", "ms", "trips", "ms", "trips",
              "factor", "target");
  for (const ActionRow& r : g.base->rows) {
    if (!grown.count(r.name) || r.local.empty()) continue;
    const Samples& b = *grown[r.name];
    const bool perHolding = g.overAllDepots.count(r.name) > 0;
    // For jobs over all depots the growth in holdings is divided out. From 2 ms to 30 ms is a
    // factor of 15; with ten times the holdings that is 1.50 per holding and within kMaxGrowth,
    // while an action on one depot would miss with 15.
    const double factor = b.Ms() / r.local.Ms() / (perHolding ? g.holdingsRatio : 1);
    std::printf("%-38s | %7s %6s | %7s %6s | %6s | %s\n", r.name.c_str(), Ms(r.local).c_str(),
                Statements(r.local).c_str(), Ms(b).c_str(), Statements(b).c_str(),
                Format("%.2f", factor).c_str(),
                targets
                    .Check(!b.LowerBound() && factor <= kMaxGrowth,
                           "<= " + Format("%.0f", kMaxGrowth) + "x" + (perHolding ? " per holding" : ""))
                    .c_str());
  }
  // The divisor is raised to at least 1 only for the printed ratio. The check uses the raw base,
  // so a base of 0 bytes passes only if the grown side is 0 as well. From 2000 bytes, up to 2200
  // would pass.
  for (const auto& [name, bytes] : g.bytes)
    std::printf("%-38s | %7llu bytes  | %7llu bytes  | %6s | %s\n", name.c_str(),
                static_cast<unsigned long long>(bytes.first), static_cast<unsigned long long>(bytes.second),
                Format("%.2f", static_cast<double>(bytes.second) / static_cast<double>(std::max<uint64_t>(bytes.first, 1))).c_str(),
                targets.Check(static_cast<double>(bytes.second) <= kMaxBytesGrowth * static_cast<double>(bytes.first),
                              "the same").c_str());
}

}  // namespace

// Shapes come first, and the notes and verdict last, because missed() is complete only after the
// tables have run their checks.
int PrintReport(const Report& report) {
  Targets targets;
  for (const std::string& line : report.heading) std::printf("%s\n", line.c_str());
  for (const ShapeTable& t : report.shapes) PrintShape(t, targets);
  for (const ReferenceTable& t : report.references) PrintReferences(t, targets);
  // Takes the shapes by position: index 0 must be the small depot and index 1 the large one.
  if (report.shapes.size() >= 2) PrintGrowth(report.shapes[0], report.shapes[1], targets);
  if (report.growth.base && report.growth.grown) PrintTimeGrowth(report.growth, targets);

  std::printf("\n");
  Line('-');
  std::printf("%-38s %9s   %s\n", "terminal output", "bytes", "target");
  for (const BytesRow& row : report.bytes)
    std::printf("%-38s %9llu   %s\n", row.name.c_str(), static_cast<unsigned long long>(row.bytes),
                row.targeted ? targets.Check(row.bytes < kMaxBarMoveBytes, "< 1024").c_str() : "-");
  Line('-');
  std::printf("%-38s %9s   %s\n", "peak memory (largest resident set)", "MB", "target");
  // peakKb is in KB and shown in MB. The limit itself is a miss: 51200 KB prints as 50.0 but is
  // not below kMaxPeakKb.
  for (const MemoryRow& row : report.memory)
    std::printf("%-38s %9.1f   %s\n", row.name.c_str(), row.peakKb / 1024.0,
                row.targeted ? targets.Check(row.peakKb < kMaxPeakKb, "< 50").c_str() : "-");
  Line('=');
  for (const std::string& line : report.notes) std::printf("%s\n", line.c_str());
  std::printf("%s\n", targets.missed() == 0
                          ? "Every target met."
                          : (std::to_string(targets.missed()) + " targets MISSED.").c_str());
  return targets.missed();
}

}  // namespace zintra::bench
