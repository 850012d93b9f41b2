#pragma once
// Internal to this folder: the resource numbers and item ids that the frame manager's popups
// share.

#include "win/Types.h"

namespace app::detail {

constexpr UINT kMessagePageTitle = 37093;  // the title of the message page's window
constexpr UINT kHelpAddressText = 37094;   // the address of item 6543
constexpr UINT kProgramIcon = 2;
constexpr UINT kPopupCloseIcon = 6545;
constexpr int kPopupCloseButton = 6542;
constexpr int kPopupHelpLink = 6543;
constexpr UINT kPopupTextBoxId = 1;

}  // namespace app::detail
