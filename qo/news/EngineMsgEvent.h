#pragma once
// The quote engine's message-event callback: it copies each pushed message and hands the copy
// to the quote-engine manager (which registers the callback while it is connected). Types 0 (a
// real-time server message), 1 (a strategy-sensor message) and 2 (a symbol-alert record); any
// other type is ignored. Runs on the engine's thread; keeps nothing of the caller's buffer.

// 1 when the manager took the copy; 0 for another type, without a manager, or when no copy
// could be made.
int OnEngineMsgEvent(int nType, const void* pData, int nLength);
