#include "bench/report.h"

#include <cstdio>

namespace zintra::bench {

namespace {

std::string Format(const char* fmt, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// A time, a ratio or a gain; ">" marks a lower bound (the budget ended the run).
std::string Figure(double v, bool lowerBound, const char* fmt = "%.1f") {
  return (lowerBound ? ">" : "") + Format(fmt, v);
}

bool HasStatements(const Samples& s) { return s.database && s.Statements() > 0 && s.FloorMs() > 0; }

// Of a cut run, the ratio of the part that ran: "~".
std::string Ratio(const Samples& s) {
  if (!HasStatements(s)) return "-";
  const double r = s.Ms() / s.FloorMs();
  return (s.LowerBound() ? "~" : "") + Format(r < 100 ? "%.2f" : "%.0f", r);
}

std::string Target(const Samples& s) {
  if (!s.database) return "no db";
  if (!HasStatements(s)) return "n/a";
  const double ratio = s.Ms() / s.FloorMs();
  return ratio <= kMaxFloorRatio ? "ok" : "MISSED " + Format("%.1fx", ratio / kMaxFloorRatio);
}

std::string Gain(const ActionRow& row) {
  if (!HasStatements(row.with) || row.without.empty() || row.with.Ms() <= 0) return "-";
  const double gain = row.without.Ms() / row.with.Ms();
  return Figure(gain, row.without.LowerBound(), gain < 100 ? "%.1f" : "%.0f");
}

std::string Statements(const Samples& s) {
  if (!s.database) return "-";
  return (s.LowerBound() ? ">" : "") + std::to_string(s.Statements());
}

void Line(char c) { std::printf("%s\n", std::string(130, c).c_str()); }

}  // namespace

void PrintReport(const Report& report) {
  for (const std::string& line : report.heading) std::printf("%s\n", line.c_str());
  Line('=');
  std::printf("%-36s %-47s | %-33s | %s\n", "", "with indexes (portfolio/schema.sql)",
              "without secondary indexes", "index");
  std::printf("%-36s %9s %7s %9s %7s %-12s | %9s %7s %9s %7s | %s\n", "action", "ms", "stmts",
              "floor ms", "ratio", "target <=3", "ms", "stmts", "floor ms", "ratio", "gain");
  Line('-');
  for (const ActionRow& row : report.actions) {
    const Samples& w = row.with;
    const Samples& o = row.without;
    std::printf("%-36s %9s %7s %9s %7s %-12s | %9s %7s %9s %7s | %s\n", row.name.c_str(),
                Figure(w.Ms(), w.LowerBound()).c_str(), Statements(w).c_str(),
                Format("%.1f", w.FloorMs()).c_str(), Ratio(w).c_str(), Target(w).c_str(),
                o.empty() ? "-" : Figure(o.Ms(), o.LowerBound()).c_str(),
                o.empty() ? "-" : Statements(o).c_str(), o.empty() ? "-" : Format("%.1f", o.FloorMs()).c_str(),
                o.empty() ? "-" : Ratio(o).c_str(), Gain(row).c_str());
  }
  Line('-');
  std::printf("%-36s %9s   %s\n", "terminal output", "bytes", "target");
  for (const BytesRow& row : report.bytes) {
    std::string target = "-";
    if (row.targeted)
      target = row.bytes < kMaxBarMoveBytes ? "< 1024 ok"
                                            : "< 1024 MISSED by " + std::to_string(row.bytes - kMaxBarMoveBytes + 1);
    std::printf("%-36s %9llu   %s\n", row.name.c_str(), static_cast<unsigned long long>(row.bytes),
                target.c_str());
  }
  Line('-');
  std::printf("%-36s %9s   %s\n", "peak memory (largest resident set)", "MB", "target");
  for (const MemoryRow& row : report.memory) {
    const std::string target = row.peakKb < kMaxPeakKb ? "< 50 ok" : "< 50 MISSED";
    std::printf("%-36s %9.1f   %s\n", row.name.c_str(), row.peakKb / 1024.0, target.c_str());
  }
  Line('=');
  for (const std::string& line : report.notes) std::printf("%s\n", line.c_str());
}

}  // namespace zintra::bench
