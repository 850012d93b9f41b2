#pragma once
// The font quote tables print with.

class CFontRef;

// The font cache's default (text) font at the default size; null without a font cache. Cached:
// the caller neither references nor deletes it.
CFontRef* GetQuoteTableFont();
