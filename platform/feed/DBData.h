#pragma once
// The database data types of a symbol (the engine's GetDBData) that the layers share.

// The ex-rights and dividend events, as text lines "yyyymmdd<TAB>text<TAB>kind" (kind 1
// ex-rights, 2 ex-dividend).
inline constexpr int DB_EX_RIGHTS = 44;
