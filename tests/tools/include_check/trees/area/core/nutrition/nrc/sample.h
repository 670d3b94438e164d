#pragma once
#include "core/entry/source.h"
