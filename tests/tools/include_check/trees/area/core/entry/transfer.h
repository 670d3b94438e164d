#pragma once
#include "core/nutrition/rows.h"
