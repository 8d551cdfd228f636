#pragma once
// For tests that build the damaged or hostile files the program must refuse through the
// program's own connection: its defensive flag forbids writing the schema table.

#include "platform/db/AdoConnection.h"

#include <sqlite3.h>

namespace fwtest {

inline void AllowSchemaWrites(fw::TADOConnection& connection) {
  sqlite3_db_config(connection.Handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
}

} // namespace fwtest
