#pragma once
// An existing database file chosen as the target of an export that keeps what else the
// file holds (the list export's database file, the group file). Such a file is a chosen
// file like any other: its own schema (a trigger, a view, a default, a check) must never
// run while the export works, least of all with the working database attached. So the
// export is built in a fresh database file of the program's own making that replaces the
// target once complete: the target is judged from its size and first bytes read through
// the handle it was opened with (nothing is copied of a file too large or with a head no
// plain database has), copied into a private folder, checked there (OpenChosenTarget),
// and its other tables are carried into the fresh file as plain tables: their columns
// with their declared types, and every row. Its views, triggers, indexes and constraints
// are not carried.

#include "core/ChosenFileCopy.h"

#include <QString>
#include <QStringList>

namespace fw {

class TADOConnection;
class TExistingFile;

// Whether an existing plain file can be a plain database of ours at all, judged from its
// size and its first bytes only.
bool IsPlainDatabaseTarget(const TExistingFile& target);

// Opens connection on path, the empty working file of an export, as a new plain database.
void OpenFreshDatabase(TADOConnection& connection, const QString& path);

class TExportTargetTables {
public:
  // Copies and checks an existing target (a missing or empty one holds no tables). Throws
  // EDatabaseError: NotADatabaseError() for a file that is no plain database of ours (too
  // large, a keyed file, another kind of file), and as OpenChosenTarget does for one it
  // refuses.
  explicit TExportTargetTables(const TExistingFile& target);
  TExportTargetTables(const TExportTargetTables&) = delete;
  TExportTargetTables& operator=(const TExportTargetTables&) = delete;

  // Makes in the fresh database open on out every real table of the target whose name is
  // none of replaced (names compared as the engine compares them), with its columns, and
  // copies its rows; the target's copy is the only file attached meanwhile, and only its
  // tables' rows are read. Throws EDatabaseError.
  void CarryInto(TADOConnection& out, const QStringList& replaced) const;

private:
  TChosenFileCopy copy_;
};

} // namespace fw
