#include "ui/app/shell.h"

#include "ui/reports/pad.h"
