#include "ui/windows/row_commands.h"

#include <algorithm>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/dialogs/group_definition.h"
#include "core/dialogs/picker_commands.h"
#include "core/entry/feed_rules.h"
#include "core/entry/nutrient_tools.h"
#include "core/ration/library_reads.h"
#include "ui/common/window_host.h"
#include "ui/dialogs/group_dialogs.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/models/ration_table_model.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/intake_percent_dialog.h"
#include "ui/windows/nutrient_side_dialogs.h"

namespace navo {

namespace {

constexpr std::string_view kWarning = "Uyarı...";

bool askYes(EntryWindow& window, std::string_view question) {
    return window.prompter().ask(MessageKind::Question, kWarning, question, Buttons::YesNoDefaultNo) ==
           Answer::Yes;
}

}  // namespace

// ---- Feeds

bool addFeedsToRation(EntryWindow& window, FeedPicker* picker, GroupQuestion* groupQuestion,
                      NameMatcher* matcher, RoughageSource& roughage) {
    RationProblem& p = window.problem();
    ReferenceMatrixServers own(window.prompter(), farmTablesFolder(window.session()));
    QtFeedPicker qtPicker(&window);
    const std::size_t before = p.feedCount();
    if (addFeedsFromLibrary(p, own, picker ? *picker : qtPicker,
                            matcher ? *matcher : window.host().nameMatcher()) != 1)
        return false;
    if (p.feedCount() > before && p.groupCount() > 0 && !p.groupMatrix().empty() &&
        p.feedNames().size() > p.groupMatrix().front().size()) {
        QtGroupQuestion qtQuestion(&window);
        p.ASKGRUPNAME(groupQuestion ? *groupQuestion : qtQuestion, roughage);
    }
    window.GIRDEG = true;
    return p.feedCount() > before;
}

bool deleteFeedAsked(EntryWindow& window, std::size_t feed) {
    if (feed >= window.problem().feedCount() || !askYes(window, "Seçili Yem Maddesi Siliniyor!"))
        return false;
    window.problem().deleteFeed(feed);
    window.GIRDEG = true;
    window.BASDURUM();
    return true;
}

void showFeedComposition(EntryWindow& window, std::size_t feed, RationViewers* viewers) {
    RationProblem& p = window.problem();
    if (feed >= p.feedCount()) return;
    const std::string key = feedKeyOfName(p.feedCell(feed, FeedColumn::Name), p.nutrientSystem());
    QtRationViewers qtViewers(&window, p);
    (viewers ? *viewers : qtViewers).showComposition(key);
}

// ---- Groups

std::optional<std::size_t> defineGroup(EntryWindow& window, std::optional<std::size_t> existingRow,
                                       GroupDefiner* definer) {
    RationProblem& p = window.problem();
    if (existingRow && *existingRow >= p.groupCount()) existingRow.reset();
    std::optional<ExistingGroup> existing;
    if (existingRow) existing = ExistingGroup{*existingRow, p.groupNames()[*existingRow]};
    QtGroupDefiner qtDefiner(&window);
    const GroupDefinitionAnswer answer =
        (definer ? *definer : qtDefiner).define(groupDefinitionInput(p, existing));
    if (!answer.saved || answer.feeds.size() < 2) return std::nullopt;

    auto scope = p.batch();
    std::size_t g = existing ? existing->row : p.groupCount();
    if (!existing) {
        // A group row without a name is taken for the new group; else a new group is appended.
        const auto& names = p.groupNames();
        const auto empty = std::find(names.begin(), names.end(), std::string());
        if (empty != names.end()) {
            g = static_cast<std::size_t>(empty - names.begin());
            p.setGroupCell(g, GroupColumn::Name, padRight(answer.name, 20));
        } else {
            TextRow row(kFullRowCells, kBlankCell);
            row[columnIndex(GroupColumn::Name)] = padRight(answer.name, 20);
            p.addGroup(std::move(row));
            g = p.groupCount() - 1;
        }
    }
    for (std::size_t i = 0; i < p.feedNames().size(); ++i)
        p.setGroupMember(g, i, std::find(answer.feeds.begin(), answer.feeds.end(), i) != answer.feeds.end());
    window.GIRDEG = true;
    window.BASDURUM();
    return g;
}

bool deleteGroupAsked(EntryWindow& window, std::size_t g) {
    RationProblem& p = window.problem();
    if (g >= p.groupCount() || !askYes(window, "Seçili yem maddesi grubu siliniyor!")) return false;
    const bool named = !p.groupNames()[g].empty();
    p.deleteGroup(g);
    window.GIRDEG = true;
    if (named) window.BASDURUM();
    return true;
}

void enterGroupIntakePercent(EntryWindow& window, EntryGrid& grid, const IntakePercentAsk& ask,
                             std::string_view emptyNotice) {
    if (grid.model()->rowCount() == 0) {
        window.prompter().show(MessageKind::Information, kWarning, emptyNotice);
        return;
    }
    QModelIndex current = grid.currentIndex();
    if (!current.isValid()) current = grid.model()->index(0, 0);
    // The dialog takes the field number of the current column (the name column presets the fixed amount).
    const int preset = current.column() == 0 ? 2 : current.column() + 1;
    const auto chosen = ask ? ask(preset) : std::nullopt;
    if (!chosen) return;
    // The value goes through the limit-triple rule, as if typed into that limit.
    grid.entryDelegate().storeTyped(current.row(), chosen->first - 1, QString::fromStdString(chosen->second));
    window.GIRDEG = true;
    window.BASDURUM();
}

IntakePercentAsk qtIntakePercentAsk(EntryWindow& window) {
    return [&window](int preset) -> std::optional<std::pair<int, std::string>> {
        YZDE_GRUP_GIR dialog(&window, window.problem(), window.prompter(), preset);
        if (!dialog.ready() || dialog.exec() != QDialog::Accepted || dialog.SINTYPE() == 0)
            return std::nullopt;
        return std::make_pair(dialog.SINTYPE(), dialog.CALCVAL());
    };
}

// ---- Nutrients

bool deleteNutrientAsked(EntryWindow& window, std::size_t n, NutrientGrid grid) {
    RationProblem& p = window.problem();
    if (n >= p.nutrientCount()) return false;
    if (const auto refusal =
            deleteRefusal(p.nutrientCell(n, NutrientColumn::Name), p.nutrientSystem(), grid)) {
        window.prompter().show(MessageKind::Warning, kWarning, *refusal);
        return false;
    }
    if (!askYes(window, kDeleteNutrientQuestion)) return false;
    deleteNutrientAndRatios(p, n);
    window.GIRDEG = true;
    window.BASDURUM();
    return true;
}

bool addNutrientsToRation(EntryWindow& window, NutrientSideDialogs& dialogs) {
    RationProblem& p = window.problem();
    NutrientPicker* picker = p.nutrientSystem() == NutrientSystem::Base   ? dialogs.basePicker.get()
                             : p.nutrientSystem() == NutrientSystem::Inra ? dialogs.inraPicker.get()
                                                                          : nullptr;
    if (!picker) return false;
    const std::size_t before = p.nutrientCount();
    addNutrientsFromLibrary(p, window.host().libraryServers(), *picker, *dialogs.matcher);
    return p.nutrientCount() != before;
}

bool enterIntakeMargin(EntryWindow& window, NutrientSideDialogs& dialogs) {
    const auto margin = dialogs.viewers->askIntakeMargin();
    if (!margin) return false;
    if (const auto notice = applyIntakeMargin(window.problem(), *margin)) {
        window.prompter().show(MessageKind::Information, kWarning, *notice);
        return false;
    }
    window.GIRDEG = true;
    // The intake limits changed: the shown solution is no longer the ration's.
    window.BASDURUM();
    return true;
}

void showRationRatios(EntryWindow& window, NutrientSideDialogs& dialogs) {
    LibraryRoughageSource roughage(window.host().libraryServers());
    const auto ratios = RSVERILER(window.problem(), roughage);
    if (ratios.notice) window.prompter().show(MessageKind::Information, kWarning, *ratios.notice);
    if (ratios.show) dialogs.viewers->showRequirementData(ratios.data);
}

void showFeedShares(EntryWindow& window, std::size_t n, NutrientSideDialogs& dialogs) {
    const RationProblem& p = window.problem();
    if (n >= p.nutrientCount()) return;
    if (const auto refusal = feedSharesRefusal(p, n)) {
        window.prompter().show(MessageKind::Warning, kWarning, *refusal);
        return;
    }
    dialogs.viewers->showShares(p.nutrientCell(n, NutrientColumn::Name),
                                p.nutrientCell(n, NutrientColumn::OptimalValue));
}

// ---- Ratios

RatioAdd addRatioAsked(EntryWindow& window, ListChooser& chooser) {
    const RatioAdd added = addRatio(window.problem(), chooser);
    if (added == RatioAdd::Exists) window.prompter().show(MessageKind::Information, kWarning, kRatioExists);
    if (added == RatioAdd::Added) window.GIRDEG = true;
    return added;
}

bool deleteRatioAsked(EntryWindow& window, std::size_t r) {
    if (r >= window.problem().ratioCount() || !askYes(window, kDeleteRatioQuestion)) return false;
    window.problem().deleteRatio(r);
    window.BASDURUM();
    window.GIRDEG = true;
    return true;
}

void keepCursorAfterDelete(EntryGrid& grid, int row, int column) {
    const int rows = grid.model()->rowCount();
    if (rows > 0) grid.setCurrentIndex(grid.model()->index(std::min(row, rows - 1), std::max(column, 0)));
}

}  // namespace navo
