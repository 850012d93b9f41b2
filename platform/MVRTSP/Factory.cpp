#include "MVRTSP/RTProxy.h"
#include "MVRTSP/SimRTProxy.h"

// The real-time provider is the simulated market's feed.
IRTProxy* MVRTProxyFactory() { return new CSimRTProxy(); }
