#pragma once
#include "ui/windows/window.h"
#include "core/a/a.h"
