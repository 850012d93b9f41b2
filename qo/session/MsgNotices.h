#pragma once
// Kinds of the message channel's notices (NXM_NOTIFY_MESSAGE, 1144; wParam), as the message
// manager and the market-data hub pass them on.

// Record: the address of an array of texts at byte 76, the first index at 112, the count at 116.
constexpr int NXM_KIND_TEXTS = 2;
