/* The engine's amalgamation, compiled here as one unit with what the program needs from
 * inside it: SQLCipher registers its export function (which writes a whole database
 * into another) with no flags, so a view or a trigger of any file could call it. The
 * connection set-up registers it again as callable from top-level statements only, and
 * for that needs the function itself, which the amalgamation keeps to itself.
 */
#include "sqlite3.c"

void (*fw_engine_export_function(void))(sqlite3_context*, int, sqlite3_value**);

void (*fw_engine_export_function(void))(sqlite3_context*, int, sqlite3_value**) { return sqlcipher_exportFunc; }
