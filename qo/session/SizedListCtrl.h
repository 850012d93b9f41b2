#pragma once
// The program's list control of report view: the list control as it stands. Lists of the
// program's dialogs derive from it (the history scheduler's group list among them).

#include "win/ListCtrl.h"

class CSizedListCtrl : public CListCtrl {};
