#pragma once
// The exchange authorisation table: the login service's application value "EXCHAUTH".

#include <string>

#include "win/Types.h"

// Reads the table again; FALSE (and an empty table) when the login service has no value.
BOOL ReloadExchAuth();
const std::string& GetExchAuthText();
