#pragma once

#include <QString>

class QTableView;

namespace navo {

// Gives a grid its style sheet (`viewRules`, rules for the view itself) and captions in the bold 8-point
// dialog font.
// The caption font is set in the style sheet as well as on the header: under a style sheet without a
// font the header's viewport, which paints the captions, keeps the view's font, and the captions were
// measured in one font and painted in another, wider one, so they were cut off.
void styleGridCaptions(QTableView& view, const QString& viewRules);

}  // namespace navo
