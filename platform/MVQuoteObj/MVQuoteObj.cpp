/*
 * Answers the program's start, command-line, class-factory and stop calls without providing any
 * automation, mainly by logging that it is unavailable. The calls share one log, which a
 * successful init opens and the final call closes.
 */
#include "MVQuoteObj/MVQuoteObj.h"

#include <cctype>
#include <string>

#include "QOLog/QOLog.h"

namespace {

CQOLog& QuoteLog() {
  static CQOLog log;
  return log;
}

std::string LowerText(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Expects lower-case text. A word counts only right after "/" or "-" and before a space or the
// end. In "/unregserver" the first pass finds "regserver" at index 3, after "n", and skips it; the
// second pass matches the whole word.
bool IsRegistrationRequest(const std::string& commandLine) {
  for (const char* word : {"regserver", "unregserver"}) {
    const std::string w = word;
    for (size_t at = commandLine.find(w); at != std::string::npos;
         at = commandLine.find(w, at + 1)) {
      if (at == 0 || (commandLine[at - 1] != '/' && commandLine[at - 1] != '-')) continue;
      const size_t end = at + w.size();
      if (end == commandLine.size() || std::isspace(static_cast<unsigned char>(commandLine[end])))
        return true;
    }
  }
  return false;
}

}  // namespace

int MVQuoteInit(HINSTANCE, const char*, const char* classId, const char* progId) {
  if (!classId || !*classId || !progId || !*progId) return 0;
  // A repeated init keeps the log that is already open.
  if (!QuoteLog().IsOpen()) QuoteLog().Open(nullptr, "Qo", "MVQuote");
  QuoteLog().Write(QOLOG_INFO,
                   "MVQuoteInit: %s {%s}: automation servers have no form on this system; no "
                   "quote client can reach this one",
                   progId, classId);
  return 1;
}

int MVQuoteProcessCmdLine(const char* commandLine, int* goOn, int* result) {
  if (!IsRegistrationRequest(LowerText(commandLine))) return 1;
  QuoteLog().Write(QOLOG_INFO,
                   "MVQuoteProcessCmdLine: a registration request; there is nothing to register on "
                   "this system");
  // Either output pointer may be null; the answer 0 alone still reports the request as handled.
  if (goOn) *goOn = 0;
  if (result) *result = 0;
  return 0;
}

int MVQuoteRegisterClassFactory() {
  QuoteLog().Write(QOLOG_INFO,
                   "MVQuoteRegisterClassFactory: not available: no automation on this system");
  return 1;
}

void MVQuoteFini() {
  QuoteLog().Write(QOLOG_INFO, "MVQuoteFini");
  QuoteLog().Close();
}
