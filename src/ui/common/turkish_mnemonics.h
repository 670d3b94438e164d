// Keyboard accelerators under the Turkish case rules. Qt upper-cases a typed letter by the general
// rules, so the key i never reaches an accelerator on "İ" ("Yeni &İşletme Aç", "&İndeks", "&İptal")
// and ı reaches one on "I" only by chance. This filter, installed on the application, matches the
// typed letter in Turkish upper case (i to İ, ı to I) in open menus, in the menu bar and on buttons,
// and leaves every other key to Qt.
#pragma once

#include <QChar>
#include <QObject>
#include <QString>

namespace navo {

// The accelerator letter of a caption ("Yeni &İşletme Aç" gives İ); a null character when it has none.
QChar mnemonicOf(const QString& caption);

// A letter in upper case by the Turkish rules.
QChar turkishUpper(QChar c);

class TurkishMnemonics : public QObject {
    Q_OBJECT
  public:
    explicit TurkishMnemonics(QObject* parent = nullptr) : QObject(parent) {}

    // Installs one filter on the running application (again: nothing new).
    static void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace navo
