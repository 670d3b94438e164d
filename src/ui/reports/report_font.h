// The one font of every fixed-width report view (the report pad, the report panes of the sample-ration
// windows): "Courier New" of a given character height in pixels, or another face that font matching
// really resolves to fixed pitch where Courier New is not installed, so that report columns line up.
#pragma once

#include <QFont>
#include <QStringList>
#include <optional>

namespace navo {

// `CREATEFONT`: the fixed-pitch report font of `height` pixels; like the rich-text control of the reports,
// the view takes the face and the height, the width is not used. Never fails: when no installed face is
// fixed pitch, Courier New's nearest match comes back.
QFont CREATEFONT(int width, int height);

// The first of `families` whose resolved face (what font matching really gives for it, not the name
// asked for) is fixed pitch, at `height` pixels; nothing when none is.
std::optional<QFont> firstFixedPitchFont(const QStringList& families, int height);

}  // namespace navo
