// The commands that many windows run, each declared here once with its caption, key, icon and status tip:
// the clipboard on the current cell (CUT, COPY, PASTE), the row commands (PBEKLE adds a row, PBSIL
// deletes the current one), the solve (PBCOZUM), the help (HELPINDEX, HELPCONTENTS, CONTEXTHELP), the
// about box (OHAKKINDA, HELPABOUT), the arrangement of the windows (WINDOWCASCADE, WINDOWTILE), the
// calculator (WIN_HESMAK) and the closing of a window (CLOSE). Where a kind of window words one of them its
// own way (another caption, status tip, icon or key), that wording is declared here too, as a variant for
// that place. Windows whose rows are feeds or nutrients run the row commands under ids and captions of their
// own ("YM_EKLE", "Yem Maddesi &Ekle..."): those are declared here too, as variants of PBEKLE and PBSIL. A
// window registers them under its own owner with its own action; its menu layouts give the items its own
// texts, and its rules decide their state in it.
#pragma once

#include <string_view>

#include "ui/common/command_registry.h"

namespace navo {

// How a window shows a shared command's key.
enum class SharedKey {
    Bound,      // the item takes the key
    ShownOnly,  // the item shows the key in its text; the window's grid handles the key itself
    None        // no key (a context menu, a window whose grid keeps the keys to itself)
};

// The kinds of window that word a shared command their own way; a window of no such kind (the shell
// among them) takes the shared wording.
enum class CommandPlace : unsigned {
    Anywhere = 0,
    EntryWindow = 1u << 0,  // the ration's entry windows (feeds, nutrients, matrix, combined, ...)
    FeedWindow = 1u << 1,
    GroupWindow = 1u << 2,
    ManualWindow = 1u << 3,
    LibraryEditor = 1u << 4,
    NasemWindow = 1u << 5,
    NrcSampleWindow = 1u << 6,
};

// The shared command `id` (or a declared variant) with the window's `run`; an id that is not shared
// is a fault (`undeclaredCommand`), and gives an empty command in a release build.
Command sharedCommand(std::string_view id, CommandAction run, SharedKey key = SharedKey::Bound);
// The same as the windows of `place` word it: their variant of `id` where they have one.
Command sharedCommand(CommandPlace place, std::string_view id, CommandAction run,
                      SharedKey key = SharedKey::Bound);
// The same, off until the window's rule `enabled` switches it on.
Command sharedCommand(std::string_view id, CommandAction run, SharedKey key, EnableRule enabled);

}  // namespace navo
