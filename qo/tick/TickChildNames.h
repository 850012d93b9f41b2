#pragma once
// The display name of a tick-pane child class (tabs, menus, the pane title, the settings'
// lists): string 39050 + index for the first 47 classes, the later ones from 66800 on (the
// first table's ids run into other texts after 47).

#include "win/Types.h"

namespace tick_child {

inline constexpr int kFirstTableCount = 47;
// Every child kind of the tick pane's class table, 1 to kClassCount.
inline constexpr int kClassCount = 59;
inline constexpr UINT kFirstTableName = 39050;
inline constexpr UINT kLaterName = 66800;

inline UINT NameId(int nClassIndex) {
  if (nClassIndex <= kFirstTableCount) return kFirstTableName + static_cast<UINT>(nClassIndex);
  return kLaterName + static_cast<UINT>(nClassIndex - kFirstTableCount - 1);
}

}  // namespace tick_child
