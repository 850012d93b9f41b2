#include "qo/ta/TAPerf.h"

#include "qo/app/qoApp.h"
#include "win/Time.h"

LONGLONG TAPerfTicksPerMs() {
  CqoApp* app = GetQoApp();
  if (!app || !app->IsLogPerformance()) return 0;
  return app->GetCounterTicksPerMs() > 0 ? app->GetCounterTicksPerMs() : 0;
}

LONGLONG TAPerfNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}
