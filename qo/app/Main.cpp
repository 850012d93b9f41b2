// The program's entry: the one application object and the framework's start.

#include "qo/app/ExceptionLogger.h"
#include "qo/app/qoApp.h"
#include "win/WinApp.h"

// Before the application object, so that a crash in its start is reported too.
CExceptionLogger g_exceptionLogger;
CqoApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
