#pragma once
#include <vector>
#include "core/c/c.h"
