// The letters of menus that cannot all be reached with the keyboard. Headings of menu bars shown at
// once: each pair of headings that shows one letter (in Turkish upper case, as the key reaches it) is one
// clash. Items of a menu: Qt moves the highlight between items that share a letter and runs neither, so
// each item needs a letter, and one of its own within its menu.
#pragma once

#include <QAction>
#include <QMenu>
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

// The faults of the items of `menu` and of its submenus, one a line: "Dosya: &Kapat / &Kaydet" for two
// items of one menu that show the same letter, "Dosya: Kapat (no letter)" for an item without one.
inline void collectItemLetterFaults(const QMenu& menu, QStringList& faults) {
    const QString where = QString(menu.title()).remove('&');
    std::map<QChar, QString> itemOfLetter;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator() || !item->isVisible()) continue;
        const QString text = item->text().section('\t', 0, 0);
        const QChar letter = mnemonicOf(text);
        if (letter.isNull()) {
            faults << where + ": " + text + " (no letter)";
        } else if (const auto [at, added] = itemOfLetter.try_emplace(turkishUpper(letter), text); !added) {
            faults << where + ": " + at->second + " / " + text;
        }
        if (item->menu()) collectItemLetterFaults(*item->menu(), faults);
    }
}

// The faults of every item of `menu` (and its submenus); empty when each has a letter of its own.
inline std::string itemsWithoutALetterOfTheirOwn(const QMenu& menu) {
    QStringList faults;
    collectItemLetterFaults(menu, faults);
    return faults.join('\n').toStdString();
}

// The same over every menu of `bar`.
inline std::string itemsWithoutALetterOfTheirOwn(const QMenuBar& bar) {
    QStringList faults;
    for (const QAction* heading : bar.actions())
        if (heading->menu() && heading->isVisible()) collectItemLetterFaults(*heading->menu(), faults);
    return faults.join('\n').toStdString();
}

}  // namespace navo::test
