#include "ui/windows/window.h"

#include "ui/app/shell.h"
