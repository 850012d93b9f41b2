#pragma once
// Test seams of the posted-message queue (WndLoop.cpp): a race a few instructions wide made to
// happen on purpose. The product never sets the hook; unset it costs the plain post one load.

namespace win::detail {

// Called, when set, on the tickets' owner's thread in each plain post: after the post found the
// drain's claim held, before it takes its ticket (its message is not in the queue yet).
using PlainPostTestHook = void (*)();
void SetPlainPostTestHook(PlainPostTestHook hook);

// Whether the drain of posted messages holds its claim (coming or running).
bool PostedDrainClaimedForTest();
// Whether a thread flooding alone can own the tickets and post plainly (the process-wide
// barrier is registered).
bool PostersCanOwnForTest();

}  // namespace win::detail
