/*
 * Feeds scripted keys to the real MainLoop and measures what each marked key costs. The terminal
 * calls Next when the program waits for a key and Received when it has read one, so Received opens
 * a measurement and the following Next closes it, then picks the next key. A KeySession covers one
 * key loop and writes into the KeyRun shared by all sessions. When the budget ends an action, the
 * loop ends too, and RunKeyActions starts a new session behind that action.
 */
#include "bench/key_actions.h"

#include <optional>

#include "bench/pseudo_terminal.h"
#include "ui/main_loop.h"

namespace zintra::bench {

namespace {

// All repetitions become steps of a single action, so they share one budget: four steps repeated
// three times give twelve.
KeyAction Repeat(const std::string& name, const std::vector<KeyStep>& steps, int times) {
  KeyAction action{name, {}};
  for (int i = 0; i < times; ++i) action.steps.insert(action.steps.end(), steps.begin(), steps.end());
  return action;
}

// One key loop on a pseudo terminal, from action `from` on.
class KeySession {
 public:
  KeySession(const std::vector<KeyAction>& actions, size_t from, KeyRun& run, Watchdog& dog,
             ServerCounter& trips, double budgetMs)
      : actions_(actions), action_(from), run_(run), dog_(dog), trips_(trips), budgetMs_(budgetMs) {}

  // Returns the first action that did not run.
  size_t Run(const BenchDb& db, const App& start) {
    PseudoTerminal pty(80, 25);
    auto owned = std::make_unique<ScriptedTerminal>(
        pty, ScriptedTerminal::Script{[this] { return Next(); }, [this] { Received(); }});
    // Console takes the ownership, so this pointer is good only while con lives, that is, during
    // Run.
    term_ = owned.get();
    Console con(std::move(owned));
    App app(con);
    ConnectApp(app, db);
    app.pf = start.pf;
    con.BeginScreen();
    con.SetTextColor(app.cfg.COLORNORMAL);
    con.ClrScr();
    con.DrawFrame(1, 1, 1, con.ScreenWidth(), con.ScreenHeight());
    try {
      MainLoop(app);
    } catch (const NoMoreKeys&) {
      // The script is done.
    } catch (const DbError&) {
      if (!dog_.Fired()) throw;
      // The budget ended the action in progress.
      dog_.Disarm();
      // The budget can also run out in an unmeasured step; then no cut sample is stored, but the
      // action is given up all the same.
      if (measuring_) {
        const double ms = MsSince(stepStart_);
        run_.results[action_].samples.Cut(ms, trips_.Count());
      }
      // Without this the next session would start the same action again.
      ++action_;
    }
    dog_.Disarm();
    con.EndScreen();
    return action_;
  }

 private:
  // The program waits for a key: the step before has ended.
  std::optional<std::string> Next() {
    // The clock is read first, so that the bookkeeping and the counter's query below stay out of
    // the sample.
    const auto now = Clock::now();
    const uint64_t bytes = term_->OutputBytes();
    if (!seenFirst_ && run_.firstScreenBytes == 0) run_.firstScreenBytes = bytes;
    seenFirst_ = true;
    if (measuring_) {
      KeyResult& r = run_.results[action_];
      r.samples.Add(std::chrono::duration<double, std::milli>(now - stepStart_).count(), trips_.Count());
      r.bytes.push_back(bytes - stepBytes_);
      measuring_ = false;
    }
    // False on the first call of a session, when no key has been handed out and there is no step
    // to finish.
    if (typed_) {
      typed_ = false;
      if (++step_ == actions_[action_].steps.size()) {
        dog_.Disarm();
        ++action_;
        step_ = 0;
      }
    }
    if (action_ == actions_.size()) return std::nullopt;
    // Armed at the first step only: the budget spans the whole action, its unmeasured keys
    // included.
    if (step_ == 0) dog_.Arm(budgetMs_);
    typed_ = true;
    return actions_[action_].steps[step_].key;
  }

  // The key has been read; the program is about to get it.
  void Received() {
    if (!actions_[action_].steps[step_].measured) return;
    measuring_ = true;
    stepBytes_ = term_->OutputBytes();
    // Start sends a query itself, so the clock is read after it.
    trips_.Start();
    stepStart_ = Clock::now();
  }

  const std::vector<KeyAction>& actions_;
  size_t action_;
  size_t step_ = 0;
  KeyRun& run_;
  Watchdog& dog_;
  ServerCounter& trips_;
  const double budgetMs_;
  ScriptedTerminal* term_ = nullptr;
  bool seenFirst_ = false;
  bool typed_ = false;
  bool measuring_ = false;
  Clock::time_point stepStart_;
  uint64_t stepBytes_ = 0;
};

}  // namespace

// With runs = 5, pairs is 3, so forth and back give 6 measured keys. The caller finds bar move,
// scroll and depot switch by their positions 0, 1 and 2; new actions belong behind them.
std::vector<KeyAction> MainScreenActions(int runs, bool otherDepotsEmpty) {
  using namespace tty;
  // Forth and back, so that the next action finds depot 1 and the day as before.
  const int pairs = (runs + 1) / 2;
  // The list shows 10 rows on 25 lines: nine moves down reach the last row.
  std::vector<KeyAction> actions = {
      Repeat("bar move", {{kDown, true}}, 9),
      Repeat("scroll", {{kDown, true}}, runs),
      otherDepotsEmpty ? Repeat("depot switch", {{kRight, false}, {kLeft, true}}, runs)
                       : Repeat("depot switch", {{kRight, true}, {kLeft, true}}, pairs),
      Repeat("day change", {{kPgDn, true}, {kPgUp, true}}, pairs),
      Repeat("info window", {{"I", true}, {kEsc, false}}, runs),
      Repeat("sort", {{"S", false}, {"G", true}, {"S", false}, {"W", true}}, pairs),
  };
  const struct {
    const char* name;
    const char* key;
  } exports[] = {{"export text report", "A"}, {"export HTML page", "H"}, {"export list", "L"},
                 {"export SQL script", "I"},  {"export SQL discreet", "M"}, {"export CSV", "C"}};
  // "E" is not measured, so the figure covers only the key that picks the format.
  for (const auto& e : exports) actions.push_back(Repeat(e.name, {{"E", false}, {e.key, true}}, runs));
  return actions;
}

KeyRun RunKeyActions(const BenchDb& db, const App& start, const std::vector<KeyAction>& actions,
                     Watchdog& dog, double budgetMs) {
  KeyRun run;
  run.results.resize(actions.size());
  ServerCounter trips(db, dog);
  // Each session returns the index where the next one has to begin; after a full run that is
  // actions.size().
  for (size_t next = 0; next < actions.size();)
    next = KeySession(actions, next, run, dog, trips, budgetMs).Run(db, start);
  return run;
}

}  // namespace zintra::bench
