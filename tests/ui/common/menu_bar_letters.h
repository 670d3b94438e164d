// The headings of a menu bar that cannot all open with Alt and their letter: each pair of headings that
// shows one letter (in Turkish upper case, as the key reaches it) is one clash.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QStringList>

#include <map>
#include <string>

#include "ui/common/turkish_mnemonics.h"

namespace navo::test {

// "&Rapor / &Rasyonlar" for every two headings of `bar` that show the same letter, one clash a line;
// empty when each heading has a letter of its own.
inline std::string headingsSharingALetter(const QMenuBar& bar) {
    QStringList clashes;
    std::map<QChar, QString> headingOfLetter;
    for (const QAction* heading : bar.actions()) {
        const QChar letter = mnemonicOf(heading->text());
        if (letter.isNull() || !heading->isVisible()) continue;
        const auto [at, added] = headingOfLetter.try_emplace(turkishUpper(letter), heading->text());
        if (!added) clashes << at->second + " / " + heading->text();
    }
    return clashes.join('\n').toStdString();
}

}  // namespace navo::test
