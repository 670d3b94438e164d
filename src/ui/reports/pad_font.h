// The fixed-pitch report font: "Courier New" of a given character height in pixels, or the desktop's
// fixed-pitch font of that height where Courier New is not installed. Like the rich-text control of
// the reports, the control takes the face and the height; the width is not used.
#pragma once

#include <QFont>

namespace navo {

QFont CREATEFONT(int width, int height);

}  // namespace navo
