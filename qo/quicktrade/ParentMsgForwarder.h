#pragma once
// The keyboard and mouse forwarder that the embedded mini trade page and the account pages use
// in their message pre-translation: the forwarder of qo/base under the name these windows use.
#include "qo/base/MiniTradeKeyForwarder.h"

using CParentMsgForwarder = CMiniTradeKeyForwarder;
