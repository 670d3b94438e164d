#pragma once
#include "ui/common/host.h"
#include "core/a/a.h"
