// The model dialogs' pictures (the cow of the type dialogs, the tab pictures), drawn from the
// program's own artwork in the nutrition resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string_view>

namespace navo {

// The picture `name` (a resource name such as "HAYBIL") drawn at `size`; a null pixmap when the
// resources hold no such picture.
QPixmap modelPicture(std::string_view name, QSize size);
// The picture `name` as a tab's 16 x 16 icon.
QIcon modelTabIcon(std::string_view name);

}  // namespace navo
