#pragma once
// The provider runs only what a client may read: one SELECT (or WITH ... SELECT)
// statement. Everything else is refused before it reaches the database.
// The provider also runs it in a read-only transaction, so that a text that
// passes here still changes nothing.
#include "SqlScanner.h"

// Throws EDatabaseError with the reason when the tokens are not one read-only
// SELECT statement; trailing semicolons are allowed.
void RequireSingleSelect(const QVector<SqlToken>& tokens);
