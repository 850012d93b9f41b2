#pragma once
// The trading model's account record: the service's record copied whole (3168 bytes). Word 0 is
// the account kind (QOV_ACC_NONE while no account is chosen, QOV_ACC_STOCK, QOV_ACC_FUTOPT), then
// the account id (32 characters) and the rest of the service's record.

#include "NXProxy2/TSObject.h"

using AccInfo = NXP_ACCOUNT_RECORD;
static_assert(sizeof(AccInfo) == 3168);
