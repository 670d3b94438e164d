// The name matching question of the matrix rebuild asked through the matching dialog `CB_HSEC`: the
// name the feed library lacks, its entries to choose from, and the answer mapped back to the caller's
// list. Any caller that lets the user match a name to a library entry can use it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/common/name_matching.h"

namespace navo {

class CB_HSEC;

class QtNameMatcher final : public NameMatcher {
  public:
    explicit QtNameMatcher(QWidget* owner) : owner_(owner) {}
    using NameMatcher::match;
    Answer match(const std::string& name, const std::vector<std::string>& candidates,
                 std::string_view caption) override;

    // Shows the dialog modally, centred, and answers its result; tests may replace it.
    std::function<int(CB_HSEC& dialog)> show;

  private:
    QPointer<QWidget> owner_;
};

}  // namespace navo
