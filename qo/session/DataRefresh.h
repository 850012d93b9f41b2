#pragma once
// Outcomes of the base-data refresh after a login: what its worker reports to the login dialog,
// and the init state the program then reports to the login service (QOVAppInitState).

// wParam of QOM_WORKER_ENDED from the data-refresh worker.
constexpr int REFRESH_DONE = 1;     // the data is refreshed
constexpr int REFRESH_STOPPED = 2;  // the user stopped the login meanwhile
// Any other value: the refresh failed.

// The program's init state: ready with refreshed data, or ready without them.
constexpr int APP_INIT_READY = 2;
constexpr int APP_INIT_READY_UNREFRESHED = 3;
