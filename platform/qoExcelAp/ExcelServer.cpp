#include "qoExcelAp/ExcelServer.h"

BOOL InitExcelServer(BOOL, int) { return FALSE; }

void FiniExcelServer() {}
