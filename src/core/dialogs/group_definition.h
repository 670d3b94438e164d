// The rules of the feed-group definition dialog `GRUP_BELIR_DLG`: tick at least two feeds of the
// ration and name a new group (or change the feeds of an existing one). The dialog writes nothing into
// the ration; its answer tells the caller which feeds to make members.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/list_choosers.h"

namespace navo {

class RationProblem;

inline constexpr std::string_view kTooFewGroupFeeds = "En az iki yem maddesi bir gurup olur!";
inline constexpr std::string_view kNoGroupName = "Grup adı girilmedi!";
inline constexpr std::string_view kNoGroupNameOnClose = "Grup adı girilmedi...";
inline constexpr std::string_view kGroupNameTaken = "Girilen gurup ismi halen mevcut...";
inline constexpr std::string_view kSaveGroupQuestion = "Yeni seçim yapıldı, kaydedilecek mi?";
inline constexpr std::size_t kGroupNameWidth = 20;

// An existing group: its row in the group list and its name.
struct ExistingGroup {
    std::size_t row = 0;
    std::string name;
};

// What the dialog shows: one line per feed of the ration, the ticks of an existing group's members,
// and the group names a new name must differ from.
struct GroupDefinitionInput {
    std::vector<std::string> feedNames;  // `AYMNAME`, in feed order
    std::vector<bool> members;           // ticked at opening
    std::optional<std::string> existingName;
    std::vector<std::string> groupNames;
};

// Builds the dialog's input from the ration: feed names from `aFeedNames` in nutrient system 1, from
// the name cells of `aFeedRows` otherwise (the names then hold INRA codes; a blank name cell falls back
// to the key); for an existing group the feeds that are members of its group-matrix row.
GroupDefinitionInput groupDefinitionInput(const RationProblem& ration,
                                          const std::optional<ExistingGroup>& existing);

// The answer: saved or not, the ticked feeds ascending, and for a new group its trimmed name.
struct GroupDefinitionAnswer {
    bool saved = false;
    std::vector<std::size_t> feeds;
    std::string name;
};

// The dialog's state between opening and closing.
class GroupDefinition {
  public:
    explicit GroupDefinition(GroupDefinitionInput input);

    const GroupDefinitionInput& input() const { return input_; }
    bool newGroup() const { return !input_.existingName.has_value(); }
    const TickList& ticks() const { return ticks_; }
    // `CHKDEG`: a tick changed since opening.
    bool changed() const { return changed_; }

    // A click or the space bar on a row.
    void toggle(std::size_t row);

    // `EDITFOCUSCHANGE`: the name box lost the focus. A new group's name equal to an existing group's
    // name (exactly), or holding a character the ration file cannot hold (no Windows-1254 form: it would
    // be stored as "?"), is refused: the refusal text, after which the box keeps the name selected.
    std::optional<std::string> checkName(std::string_view typed) const;

    enum class SaveOutcome { Saved, Refused };
    struct SaveResult {
        SaveOutcome outcome;
        std::string refusal;     // for Refused: kTooFewGroupFeeds, kNoGroupName or checkName's text
        bool focusName = false;  // the refusal concerns the name box (else the list)
    };
    // "&Kaydet": refuses fewer than two ticks, then an empty or a taken name; otherwise the dialog
    // closes, with the answer saved when a tick changed.
    SaveResult save(std::string_view typedName);

    // "İptal" and the close box: true when the closing question is to be asked.
    bool asksOnClose() const { return changed_ && ticks_.count() >= 2; }
    // The closing question answered Yes: saves; with an empty name nothing is saved and the notice
    // kNoGroupNameOnClose is returned, with a taken one kGroupNameTaken (the dialog then stays open with
    // its ticks).
    std::optional<std::string> saveOnClose(std::string_view typedName);

    const GroupDefinitionAnswer& answer() const { return answer_; }

  private:
    void keep(std::string_view typedName);

    GroupDefinitionInput input_;
    TickList ticks_;
    bool changed_ = false;
    GroupDefinitionAnswer answer_;
};

// What the feed-group windows ask: define a new group (nothing given) or change an existing one.
class GroupDefiner {
  public:
    virtual ~GroupDefiner() = default;
    virtual GroupDefinitionAnswer define(const GroupDefinitionInput& input) = 0;
};

}  // namespace navo
