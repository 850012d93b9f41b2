#pragma once
// The tagged-field texts of pushed messages: the part before the first character 0x05 is a list
// of fields separated by 0x07, each a number, the character 0x06 and a value.

#include <map>
#include <string>

#include "win/Types.h"

// Fields by number. FALSE (and none) when the text has no 0x05 or no field; a part without 0x06
// or without a number is skipped, and a number given twice keeps its last value.
BOOL ParseTaggedFields(const std::string& text, std::map<int, std::string>& fields);
