#include "core/a/a.h"
#include "other/missing.h"
