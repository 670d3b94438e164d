// The headings of menu bars shown at once that cannot all open with Alt and their letter: each pair of
// headings that shows one letter (in Turkish upper case, as the key reaches it) is one clash.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

#include "ui/common/turkish_mnemonics.h"

namespace navo::test {

// "&Rapor / &Rasyonlar" for every two headings of `bars` (a window's own bar beside the frame's) that
// show the same letter, one clash a line; empty when each heading has a letter of its own.
inline std::string headingsSharingALetter(const std::vector<const QMenuBar*>& bars) {
    QStringList clashes;
    std::map<QChar, QString> headingOfLetter;
    for (const QMenuBar* bar : bars)
        for (const QAction* heading : bar->actions()) {
            const QChar letter = mnemonicOf(heading->text());
            if (letter.isNull() || !heading->isVisible()) continue;
            const auto [at, added] = headingOfLetter.try_emplace(turkishUpper(letter), heading->text());
            if (!added) clashes << at->second + " / " + heading->text();
        }
    return clashes.join('\n').toStdString();
}

inline std::string headingsSharingALetter(const QMenuBar& bar) {
    return headingsSharingALetter(std::vector<const QMenuBar*>{&bar});
}

}  // namespace navo::test
