// Qt's own texts in Turkish: the standard dialogs (file, font, print, colour), the standard buttons and
// the edit context menu come from Qt's translation catalogue, which the desktop installs beside Qt.
#pragma once

#include <QString>
#include <QTranslator>

namespace navo {

// The folder where Qt's installed translation catalogues lie.
QString qtTranslationsFolder();

// Loads Qt's Turkish catalogue ("qtbase_tr.qm") from `folder` and installs it for the application.
// When the catalogue is missing or unreadable nothing is shown and Qt's English texts stay. True when
// the catalogue was installed.
bool installQtTurkish(const QString& folder = qtTranslationsFolder());

// The program's own Turkish for labels of Qt's font dialog that Qt's catalogue leaves in English
// ("Stri&keout") or words unlike its pair ("&Underline"). Every other text it leaves to the catalogue.
class FontDialogTurkish : public QTranslator {
    Q_OBJECT
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs `FontDialogTurkish` for the application, ahead of Qt's catalogue (again: nothing new).
void installFontDialogTurkish();

}  // namespace navo
