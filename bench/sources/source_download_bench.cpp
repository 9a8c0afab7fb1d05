// W for 500 holdings through a local server (no pause): the command file's
// run and the reading of its answers, beside wget alone fetching the same
// 500 URLs one after the other; the first within twice the second.
// Run by hand: zintra_source_download_bench (needs wget and python3).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/dates.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "quotes/download_cmd.h"
#include "quotes/download_results.h"
#include "quotes/source_plan.h"
#include "quotes/source_results.h"

namespace {

using namespace zintra;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kHoldings = 500;
// The server, the source definition and the plain URL list share this port, so it must be free on
// the machine.
constexpr int kPort = 18931;

// A short answer holding just the four fields whose paths Sources names; a path changed there must
// be changed here too. Holding 7 gets the price 107.25 and the previous close 107.
std::string Answer(int i, long long unixTime) {
  return "{\"chart\":{\"result\":[{\"meta\":{\"currency\":\"EUR\",\"regularMarketPrice\":" +
         std::to_string(100 + i) + ".25,\"regularMarketTime\":" + std::to_string(unixTime) +
         ",\"chartPreviousClose\":" + std::to_string(100 + i) + "}}],\"error\":null}}";
}

// Defines one source that points at the local server. Its URL, with the exchange DE mapped to DE,
// has to lead to the file names that main writes, such as chart/S7.DE.
std::string Sources() {
  return "[QUELLE lokal]\nFORMAT json\nURL http://127.0.0.1:" + std::to_string(kPort) +
         "/chart/{symbol:lokal}\nKURS /chart/result/0/meta/regularMarketPrice\n"
         "ZEIT /chart/result/0/meta/regularMarketTime\nZEITFORMAT unix\n"
         "VORTAG /chart/result/0/meta/chartPreviousClose\nWAEHRUNG /chart/result/0/meta/currency\n"
         "[BOERSEN]\nDE lokal=DE\n[REGELN]\n* lokal\n";
}

// Blocks until the shell command ends. A failure is only reported on standard error and the time
// is returned all the same; whether the answers arrived is judged in main by their number.
double Run(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  // The process id in the name keeps two runs from sharing a directory.
  const fs::path root = fs::temp_directory_path() / ("zintra-dlbench-" + std::to_string(getpid()));
  const std::string dir = (root / "prog").string() + "/";
  fs::create_directories(root / "www" / "chart");
  fs::create_directories(root / "alone");
  fs::create_directories(dir);
  const double now = Now();
  // A minute in the past, so that the quotes don't lie ahead of the now taken just before.
  const long long unixTime = static_cast<long long>(std::time(nullptr)) - 60;
  Portfolio pf;
  std::string urls;
  for (int i = 0; i < kHoldings; ++i) {
    // The increment comes first, because holdings are stored from index 1; slot 0 stays unused.
    TAktie& a = pf.Aktien[++pf.AktienAnzahl];
    a.AktieID = i + 1;
    a.WKN = std::to_string(700000 + i);
    a.Symbol = "S" + std::to_string(i);
    a.Boerse = "DE";
    a.Waehrung = "EUR";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server starts.
    std::ofstream(root / "www" / "chart" / (a.Symbol + ".DE")) << Answer(i, unixTime);
    urls += "http://127.0.0.1:" + std::to_string(kPort) + "/chart/" + a.Symbol + ".DE\n";
  }
  std::ofstream(root / "urls") << urls;

  // The server runs as a child of its own, started only after its files exist. If exec fails,
  // _exit ends the child without running the exit handlers copied from the parent.
  const pid_t server = fork();
  if (server == 0) {
    // The server's request log would drown the figures.
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
    execlp("python3", "python3", "-m", "http.server", std::to_string(kPort).c_str(), "--bind", "127.0.0.1",
           "--directory", (root / "www").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Gives Python time to start listening. Both wget runs are told to try once (-t 1), so a request
  // that came too early would not be repeated.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));

  QuoteSources qs;
  std::string err;
  if (!ParseQuoteSources(Sources(), "Kursquellen.Cfg", &qs, &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  TConfig cfg;
  cfg.ZINTRAPFAD = dir;
  cfg.WGETOPTIONS = "--no-config -t 1 -T 10 --no-proxy";
  // The same plan writes the command file and later reads the answers, so that results can be
  // matched to the requests they belong to.
  const SourcePlan plan = PlanSourceFetches(qs, {}, {}, pf, now);
  // Written by a temporary stream, which flushes and closes here, before the shell below reads the
  // file.
  std::ofstream(dir + "MyWGet.Cmd") << BuildWGetCmd(cfg, pf, plan, false);

  const double alone = Run("cd " + (root / "alone").string() +
                           " && while read -r u; do wget --no-config -q -t 1 -T 10 --no-proxy -O \"${u##*/}\" \"$u\"; "
                           "done < ../urls");
  // This clock covers both the command file and the evaluation of its answers, so the time
  // returned by Run is not used.
  const auto start = Clock::now();
  // The variable is set for this one command and names the file that is read back right after.
  Run(std::string(kResultVariable) + "=" + dir + "result /bin/sh " + dir + "MyWGet.Cmd >/dev/null");
  std::ifstream in(dir + "result");
  const std::string results((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SourceRun run;
  ReadSourceAnswers(qs, {}, plan, dir, results, pf, now, &run);
  const double w = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  // waitpid collects the stopped server before the directory it serves is removed.
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  fs::remove_all(root);
  // Both must hold: if wget alone takes 3000 ms, W may take up to 6000 ms, and all 500 holdings
  // need an answer, so a fast run with failed fetches doesn't pass.
  const bool ok = w <= 2 * alone && run.answered.size() == static_cast<size_t>(kHoldings);
  std::printf("W for %d holdings: %.0f ms (%zu answers valid); wget alone: %.0f ms; ratio %.2f, limit 2: %s\n",
              kHoldings, w, run.answered.size(), alone, w / alone, ok ? "ok" : "OVER");
  return ok ? 0 : 1;
}
