#pragma once
// The edit in which a customer types a login id. Ids are taken as typed; the dialog that owns
// the edit trims and splits them.

#include "win/Controls.h"

class CIdentificationEdit : public CEdit {};
