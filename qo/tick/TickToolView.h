#pragma once
// Whether the drawing tools can work in a chart window: its main frame has an active document
// and the frame's active view window holds a live child view (a page view's child view, or the
// child view itself). Every chart module of the Hong Kong page asks the same question.
//
// UI thread only.

class CWnd;

bool IsToolViewLive(CWnd* pWnd);
