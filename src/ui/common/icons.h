// The program's pictures: our own SVG drawings, looked up by their resource names. Names are matched
// without regard to case ("YmBm" finds YMBM). Where the desktop's icon theme has a standard picture
// for the same purpose (new, search, help, update, stop) the theme's picture is used and ours is the
// fallback. The standard pictures of the menus and toolbars (open, save, cut, print ...) come from the
// theme too, and from our own drawing of each where the desktop has no icon theme.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string_view>
#include <vector>

class QWidget;

namespace navo {

// The picture of a resource name; a null icon for a name the program does not have.
QIcon navoIcon(std::string_view resourceName);
// Our own picture of a resource name, never the theme's: for pictures that come in matching sets.
QIcon navoOwnIcon(std::string_view resourceName);
// The desktop theme's picture of a standard icon name ("document-open"), else our own drawing of it; a
// null icon for a name we have no drawing of.
QIcon themeIcon(std::string_view themeName);
// Every standard icon name we have a drawing of.
const std::vector<std::string_view>& themeIconNames();
// The program icon `NVTTOD`.
QIcon programIcon();
// `NVTTOD` as the window's large and small icon.
void setProgramIcon(QWidget* window);
// The background picture `BMPBACK` at the given size.
QPixmap backgroundPixmap(const QSize& size);
// Every resource name of the program, in upper case.
const std::vector<std::string_view>& iconResourceNames();

}  // namespace navo
