#pragma once
#include "core/b/b.h"
