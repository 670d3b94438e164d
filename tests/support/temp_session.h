// A session whose data root is a temporary folder of its own: what a window or shell test writes there
// (the base ration register the shell checks when it starts) is removed with it and never lands in the
// current folder.
#pragma once

#include "core/app/session.h"
#include "support/temp_dir.h"

namespace navo::test {

struct TempSession : Session {
    TempSession() { folders.cDataRoot = dir.path(); }

    TempDir dir;
};

}  // namespace navo::test
