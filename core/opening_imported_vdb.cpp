/*
 * Defines the one program-wide flag, which starts out false.
 */
#include "core/opening_imported_vdb.h"

bool OpeningImportedVdb = false;
