// The program's entry: the one application object and the framework's start.

#include "qo/app/qoApp.h"
#include "win/WinApp.h"

CqoApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
