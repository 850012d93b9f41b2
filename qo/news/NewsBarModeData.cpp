#include "qo/news/NewsBarModeData.h"
