#pragma once
// What the web pages and web requests of the program carry to prove the user to the web server:
// an encrypted, URL-encoded user value with its time stamp, the two encryption headers of an
// encrypted request body, and a hashed token with a value encrypted under it. The encryption
// engine of the utility library does the cryptography.
//
// The two shared keys are settings of the installation ("\qo.ini", section "Web": "UserValueKey"
// and "TokenKey", GUID-form texts the web server holds too); there is no built-in key, so without
// them nothing is made. No key, stamp, token or encrypted value is ever logged. UI thread.

#include <ctime>
#include <string>

#include "win/Types.h"

// The stamp pairs today's local date with the quote server's time of day; the value is encrypted
// under the seed of stamp + key (the user-value key setting when key is empty) and URL-encoded.
BOOL BuildEncryptedUserId(const std::string& plain, std::string& stamp, std::string& encrypted,
                          const std::string& key);
// Appends "X-ZW-EncMethod: M1" and "X-ZW-EncKey: <date>-<minute + second>" (each ending with CR
// LF) to headers and gives the encrypted body and its length; FALSE with nothing appended when
// the engine fails.
BOOL BuildEncHeaders(const std::string& body, std::string& headers, std::string& encryptedBody,
                     int& nEncryptedLength);
// Stamp "%4d%02d%02d%02d%02d" of now; the token hashes the token key, the two texts and the
// stamp; the plain value is encrypted under the token. Token and value are URL-encoded.
BOOL BuildAuthToken(const std::string& first, const std::string& second, const std::string& plain,
                    std::string& stamp, std::string& token, std::string& encrypted);
BOOL HashAuthToken(const std::string& first, const std::string& second, const std::string& stamp,
                   std::string& token);
// "%.4d%.2d%.2d-%.2d%.2d%.2d" of a date number (YYYYMMDD) and a time of day (HHMMSS).
std::string FormatDateTimeStamp(int nTimeOfDay, int nDateNumber);

// ---- The same at a given moment (local calendar fields) ----
int DateNumberOf(const std::tm& local);
// The header lines and key numbers of BuildEncHeaders at that moment.
std::string FormatEncHeaders(int nDateNumber, int nSecondNumber);
int EncSecondNumberOf(const std::tm& local);
std::string FormatAuthStamp(const std::tm& local);
BOOL BuildEncHeadersAt(const std::tm& local, const std::string& body, std::string& headers,
                       std::string& encryptedBody, int& nEncryptedLength);
// The key settings as read from "\qo.ini".
std::string GetUserValueKeySetting();
std::string GetTokenKeySetting();
// The application key shared with the custom home page's server ("HomePageKey").
std::string GetHomePageKeySetting();
