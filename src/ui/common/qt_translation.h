// Qt's own texts in Turkish: the standard dialogs (file, font, print, colour), the standard buttons and
// the edit context menu come from Qt's translation catalogue, which the desktop installs beside Qt.
#pragma once

#include <QString>

namespace navo {

// The folder where Qt's installed translation catalogues lie.
QString qtTranslationsFolder();

// Loads Qt's Turkish catalogue ("qtbase_tr.qm") from `folder` and installs it for the application.
// When the catalogue is missing or unreadable nothing is shown and Qt's English texts stay. True when
// the catalogue was installed.
bool installQtTurkish(const QString& folder = qtTranslationsFolder());

}  // namespace navo
