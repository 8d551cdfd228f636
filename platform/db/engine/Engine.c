/* The engine's amalgamation, compiled here as one unit with what the program needs from
 * inside it: SQLCipher registers its export function (which writes a whole database
 * into another) with no flags, so a view or a trigger of any file could call it. The
 * connection set-up registers it again as callable from top-level statements only, and
 * for that needs the function itself, which the amalgamation keeps to itself. The program
 * also asks which file the engine has open (its descriptor), which only the amalgamation
 * knows.
 */
#include "sqlite3.c"

void (*fw_engine_export_function(void))(sqlite3_context*, int, sqlite3_value**);

void (*fw_engine_export_function(void))(sqlite3_context*, int, sqlite3_value**) { return sqlcipher_exportFunc; }

/* The descriptor the engine reads the main database of db through, or -1: what the program
 * has open, whatever stands at the file's name by now. */
int fw_engine_main_file_descriptor(sqlite3* db);

int fw_engine_main_file_descriptor(sqlite3* db) {
  sqlite3_vfs* vfs = 0;
  sqlite3_file* file = 0;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs ||
      strncmp(vfs->zName, "unix", 4) != 0)
    return -1;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
    return -1;
  return ((unixFile*)file)->h;
}
