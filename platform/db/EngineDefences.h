#pragma once
// The engine's own defences against a database file built to do harm, set on every
// connection the program opens, at the opening and before any file's schema is read:
// - the defensive flag: no statement may corrupt a file on purpose (writing the schema
//   table, turning the journal off);
// - the schema is not trusted: a view, a trigger, a default, a CHECK or an index
//   expression of any file, attached ones included, may call only functions without
//   side effects and reach no virtual table that is not harmless;
// - every cell's size is checked against its page as it is read;
// - the engine's limits lowered to what the program's own statements need, so that a
//   file's schema or a statement built from its content cannot make the engine build a
//   program, an expression or a LIKE pattern of any size;
// - the engine's export function (which writes a whole database into another) callable
//   from a statement of the program's only, never from any file's schema;
// - a ceiling on all the memory the engine takes in this process, far above what the
//   largest legitimate work needs, so that no file can make it take all there is.

#include <cstdint>
#include <span>

struct sqlite3;

namespace fw {

// One of the engine's limits (sqlite3_limit) and the value every connection gets.
struct TEngineLimit {
  int Id;
  int Value;
};

// The limits lowered on every connection.
std::span<const TEngineLimit> EngineLimits();

// The longest LIKE pattern a statement may use, in bytes (UTF-8): a name typed to locate a
// record (a hundred characters, each quoted) and more.
inline constexpr int kLikePatternBytes = 2000;

// The most memory the engine may hold in this process (sqlite3_hard_heap_limit64): an
// allocation past it fails, and so does the statement that asked for it.
inline constexpr std::int64_t kEngineHeapLimit = std::int64_t(2) << 30;

// Sets the defences above on db, a connection just opened. Throws EDatabaseError when
// the engine refuses one.
void ApplyEngineDefences(sqlite3* db);

} // namespace fw
