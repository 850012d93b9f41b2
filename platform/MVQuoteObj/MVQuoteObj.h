#pragma once
// The quote automation library, loaded at run time by the quote automation manager when the
// settings file switches it on. Its four entries are looked up by name. Automation servers (COM)
// have no form on this system: the library starts, looks at the command line and stops as the
// program expects, logs that no automation client can reach it, and serves nothing.

#include "win/Types.h"

extern "C" {
// Start for the program: instance, program folder, the automation object's class id and
// program id. 0 when either id is empty.
int MVQuoteInit(HINSTANCE hInstance, const char* folder, const char* classId, const char* progId);
// A registration request ("/RegServer", "/UnregServer", "-" instead of "/" too, any case) is
// handled here: there is nothing to register, *goOn becomes 0 (the program ends after its first
// phase), *result 0, and the answer 0. Any other command line: 1, flags untouched.
int MVQuoteProcessCmdLine(const char* commandLine, int* goOn, int* result);
// Nothing to register with: 1 (logged).
int MVQuoteRegisterClassFactory();
void MVQuoteFini();
}
