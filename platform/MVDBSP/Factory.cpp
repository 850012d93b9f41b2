#include "MVDBSP/DBProxy.h"
#include "MVDBSP/SimDBProxy.h"

// The database provider is the simulated market's symbol master and history.
IDBProxy* MVDBProxyFactory() { return new CSimDBProxy(); }
