#include "platform/db/EngineDefences.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlStatement.h"

#include <sqlite3.h>

#include <mutex>

// The engine's export function, from inside the engine (engine/Engine.c).
extern "C" void (*fw_engine_export_function(void))(sqlite3_context*, int, sqlite3_value**);

namespace fw {

namespace {

// What the program's own statements need, with room to spare (measured over every
// statement the tests and benchmarks prepare; see each value):
constexpr TEngineLimit kLimits[] = {
    // The deepest expression is the import check's "or" over every column of dt_data
    // (170 levels); a logic rule takes about 20.
    {SQLITE_LIMIT_EXPR_DEPTH, 400},
    // No statement of the program joins selects (a recursive WITH takes two).
    {SQLITE_LIMIT_COMPOUND_SELECT, 4},
    // The largest program is the list of the records selected in the main window, three
    // steps a record: 300,000 for an office's whole return of 100,000 records.
    {SQLITE_LIMIT_VDBE_OP, 2000000},
    // No call takes more than three arguments (substr, replace, iif, like with escape).
    {SQLITE_LIMIT_FUNCTION_ARG, 8},
    // At most one file is attached at a time.
    {SQLITE_LIMIT_ATTACHED, 3},
    // A pattern holds a name typed to locate a record (a hundred characters, each quoted).
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, kLikePatternBytes},
    // The working database's triggers fire no others.
    {SQLITE_LIMIT_TRIGGER_DEPTH, 4},
};

void Require(bool applied, const char* what) {
  if (!applied) throw EDatabaseError(QStringLiteral("The database engine refused to set %1.").arg(QLatin1String(what)));
}

void SetFlag(sqlite3* db, int option, int value, const char* what) {
  int now = -1;
  Require(sqlite3_db_config(db, option, value, &now) == SQLITE_OK && now == value, what);
}

} // namespace

std::span<const TEngineLimit> EngineLimits() { return kLimits; }

void ApplyEngineDefences(sqlite3* db) {
  static std::once_flag heapLimit;
  std::call_once(heapLimit, [] { sqlite3_hard_heap_limit64(kEngineHeapLimit); });
  SetFlag(db, SQLITE_DBCONFIG_DEFENSIVE, 1, "its defensive flag");
  SetFlag(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "an untrusted schema");
  for (const TEngineLimit& limit : kLimits) sqlite3_limit(db, limit.Id, limit.Value);
  ExecRaw(db, QStringLiteral("PRAGMA cell_size_check = ON"));
  // Registered again under its own name, with the same implementation, as callable from
  // top-level statements only.
  if (sqlite3_create_function_v2(db, "sqlcipher_export", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                 fw_engine_export_function(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw EngineError(db, QString());
}

} // namespace fw
