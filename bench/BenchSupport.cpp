/*
 * Shared helpers for the benchmark programs: an environment variable shrinks record counts and
 * repetitions, /proc/self gives peak resident memory, and a failure both skips the benchmark and
 * sets a flag that RunBenchmarks turns into the exit code. InstallAnsweringHooks swaps the dialog
 * hooks for lambdas that answer at once and log messages and opened paths in file-level lists,
 * read through Messages, LastMessage and Opened. EngineEagerRead times a raw statement over a
 * table, and the reporter RunBenchmarks installs divides later runs' times by that read's.
 */
#include "BenchSupport.h"

#include "platform/db/AdoConnection.h"
#include "platform/shell/Hooks.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace fwbench {

namespace {

// Set by Fail and never reset; RunBenchmarks turns it into the exit status.
bool g_failed = false;
// Every text given to the message and question hooks, in order; emptied only by ClearMessages.
QStringList g_messages;
QStringList g_opened;

// The console's report with each run's ratio to the engine's eager read of the same
// program run ("x_eager", real time per iteration), once that read has run.
class TEagerRatioReporter : public benchmark::ConsoleReporter {
public:
  TEagerRatioReporter() : benchmark::ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // A copy, because the runs passed in are const and the counter goes on the shown ones.
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
      // Aggregates, failed runs and runs without iterations are shown unchanged.
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      // E.g. 0.9 s over 3 iterations gives 0.3 s; a later run of 0.6 s per iteration then shows
      // x_eager 2.
      const double seconds = run.real_accumulated_time / double(run.iterations);
      // Matched by function name, so runs reported before the eager read get no ratio, and a
      // second eager read becomes the yardstick for the runs after it.
      if (run.run_name.function_name == "BM_EngineEagerRead") eagerSeconds_ = seconds;
      else if (eagerSeconds_ > 0) run.counters["x_eager"] = seconds / eagerSeconds_;
    }
    ConsoleReporter::ReportRuns(shown);
  }

private:
  double eagerSeconds_ = 0;
};

} // namespace

int Records(int full) {
  bool ok = false;
  // ok is false when the variable is unset or not a number; zero or a negative count also falls
  // back to full.
  const int given = qEnvironmentVariableIntValue("FW_BENCH_RECORDS", &ok);
  return ok && given > 0 ? given : full;
}

// Any non-empty value counts, even one Records rejects, such as 0.
bool SmokeRun() { return !qEnvironmentVariableIsEmpty("FW_BENCH_RECORDS"); }

int Runs(int runs) { return SmokeRun() ? 1 : runs; }

// Writing 5 to this Linux file resets the process's VmHWM; the stream is a temporary, so it is
// written and closed within this statement.
void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void ReportPeak(benchmark::State& state) { state.counters["peak_MB"] = PeakRssMb(); }

void Fail(benchmark::State& state, const QString& reason) {
  g_failed = true;
  // An empty reason still gives the log line and the skipped run a text.
  const std::string text = reason.isEmpty() ? std::string("the run did not complete") : reason.toStdString();
  std::fprintf(stderr, "FAILED: %s\n", text.c_str());
  state.SkipWithError(text.c_str());
}

void Require(benchmark::State& state, bool done, const QString& reason) {
  if (!done) Fail(state, reason);
}

void InstallAnsweringHooks(const std::function<QString()>& saveAs) {
  fw::Hooks hooks = fw::CurrentHooks();
  hooks.MessageBox = [](const QString& text, const QString&, int flags) {
    g_messages << text;
    // The low four bits hold the button set: Yes/No sets get Yes, every other set OK.
    const int buttons = flags & 0xF;
    return buttons == fw::MB_YESNO || buttons == fw::MB_YESNOCANCEL ? int(fw::IDYES) : int(fw::IDOK);
  };
  hooks.Question = [](const QString& text, int) {
    g_messages << text;
    return int(fw::IDYES);
  };
  // Returns true and leaves the value as it is, so the proposed text stands.
  hooks.InputBox = [](const QString&, const QString&, QString&) { return true; };
  // An empty saveAs keeps the file name the dialog proposed.
  hooks.SaveFileDialog = [saveAs](const fw::FileDialogRequest& request) {
    return fw::FileDialogResult{true, saveAs ? saveAs() : request.FileName, 1};
  };
  hooks.OpenWithDefault = [](const QString& path) {
    g_opened << path;
    return true;
  };
  hooks.Beep = [] {};
  fw::InstallHooks(hooks);
}

QStringList Messages() { return g_messages; }
QString LastMessage() { return g_messages.isEmpty() ? QString() : g_messages.last(); }
void ClearMessages() { g_messages.clear(); }
QStringList Opened() { return g_opened; }

void RequireMessage(benchmark::State& state, const QString& expected) {
  // With no message LastMessage is empty, so any non-empty expected text fails.
  if (!LastMessage().startsWith(expected))
    Fail(state, QStringLiteral("expected the message “%1”, got “%2”").arg(expected, LastMessage()));
}

void EngineEagerRead(benchmark::State& state, fw::TADOConnection& connection, const QString& table) {
  ResetPeakRss();
  qint64 rows = 0, values = 0;
  double sum = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    // Built and prepared inside the loop, so preparing the statement counts in each iteration's
    // time.
    const QByteArray sql = "SELECT * FROM " + table.toUtf8();
    if (sqlite3_prepare_v2(connection.Handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
      Fail(state, QString::fromUtf8(sqlite3_errmsg(connection.Handle())));
      break;
    }
    // Zeroed each pass, so the counters describe one read rather than all iterations together.
    rows = values = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < columns; ++c, ++values) {
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER: sum += double(sqlite3_column_int64(statement, c)); break;
        case SQLITE_FLOAT: sum += sqlite3_column_double(statement, c); break;
        case SQLITE_NULL: break;
        // Text and blobs add their byte count; summing every value, kept alive by DoNotOptimize,
        // keeps the reads from being optimised away.
        default: sum += sqlite3_column_bytes(statement, c); break;
        }
      }
    }
    sqlite3_finalize(statement);
  }
  benchmark::DoNotOptimize(sum);
  Require(state, rows > 0, QStringLiteral("the table had no rows"));
  state.counters["records"] = double(rows);
  state.counters["values"] = double(values);
  ReportPeak(state);
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp) {
  // Set only when unset, so a caller's platform wins; it has to come before the QApplication is
  // built.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Any argument neither Qt nor the benchmark library consumed ends the program with 1 before any
  // run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TEagerRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The QApplication still exists here, so cleanUp can free widgets and connections before it
  // goes.
  if (cleanUp) cleanUp();
  return g_failed ? 1 : 0;
}

} // namespace fwbench
