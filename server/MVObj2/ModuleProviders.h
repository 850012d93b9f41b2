#pragma once

#include "server/MVObj2/MVObjModule.h"

namespace mvobj::detail {

// The module's feed providers, null while the engine has none.
inline IDBProxy* DB() { return CMVObjModule::Instance().GetDBProxy(); }
inline IRTProxy* RT() { return CMVObjModule::Instance().GetRTProxy(); }

}  // namespace mvobj::detail
