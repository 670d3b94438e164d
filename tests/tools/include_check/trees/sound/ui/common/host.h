#pragma once
#include "core/a/a.h"
