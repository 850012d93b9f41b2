#include "qo/tick/TickHtmlSink.h"

IMPLEMENT_DYNAMIC(CTickHtmlSink, CWnd)
