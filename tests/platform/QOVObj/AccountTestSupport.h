#pragma once
// What the account and login tests share.

#include "QOVObj/AccountFile.h"

// The fewest hashing rounds the account file takes: keeps the tests' hashing quick.
inline constexpr int kFast = CQovAccountFile::kMinIterations;
