#include "ui/common/qt_name_matcher.h"

#include <QStringList>

#include "ui/common/matching_dialogs.h"
#include "ui/common/qt_text.h"

namespace navo {

NameMatcher::Answer QtNameMatcher::match(const std::string& name, const std::vector<std::string>& candidates,
                                         std::string_view caption) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(candidates.size()));
    for (const std::string& c : candidates) list << qtText(c);
    CB_HSEC dialog(owner_, qtText(name), list);
    if (!caption.empty()) dialog.setWindowTitle(qtText(caption));
    const int result = show ? show(dialog) : dialog.execCentred();
    // 0 cancelled, 2 skipped; any other result is a choice (`NSELECTED` counts from 1).
    if (result == 0) return {Outcome::Cancelled, 0};
    if (result == 2) return {Outcome::Skipped, 0};
    if (dialog.NSELECTED() == 0 || dialog.NSELECTED() > candidates.size()) return {Outcome::Cancelled, 0};
    return {Outcome::Matched, dialog.NSELECTED() - 1};
}

}  // namespace navo
