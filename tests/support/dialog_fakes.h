// Fakes of the dialogs that core asks through interfaces: the matching question, the pickers and the
// choosers answer from a script and record what they were shown.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/group_definition.h"
#include "core/dialogs/list_choosers.h"
#include "core/dialogs/picker_commands.h"
#include "core/dialogs/ration_adds.h"
#include "core/dialogs/ration_viewers.h"

namespace navo::test {

// Answers each matching question from the script (an exhausted script cancels); a matched answer names
// the candidate it picks.
class ScriptedMatcher : public NameMatcher {
  public:
    struct Step {
        Outcome outcome;
        std::string candidate;  // for Matched
    };
    void matchTo(std::string candidate) { steps_.push_back({Outcome::Matched, std::move(candidate)}); }
    void skip() { steps_.push_back({Outcome::Skipped, {}}); }
    void cancel() { steps_.push_back({Outcome::Cancelled, {}}); }

    Answer match(const std::string& name, const std::vector<std::string>& candidates,
                 std::string_view) override {
        asked.push_back(name);
        offered.push_back(candidates);
        if (steps_.empty()) return {Outcome::Cancelled, 0};
        const Step step = steps_.front();
        steps_.pop_front();
        if (step.outcome != Outcome::Matched) return {step.outcome, 0};
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i] == step.candidate) return {Outcome::Matched, i};
        return {Outcome::Cancelled, 0};
    }

    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> offered;  // the candidates of each question

  private:
    std::deque<Step> steps_;
};

// Picks the library records whose names are given, in the given order.
class ScriptedFeedPicker : public FeedPicker {
  public:
    explicit ScriptedFeedPicker(std::vector<std::string> names) : names_(std::move(names)) {}
    std::vector<std::uint32_t> pickFeeds(const std::vector<LibraryFeed>& library, PickerMode mode) override {
        shownMode = mode;
        shown = library.size();
        std::vector<std::uint32_t> records;
        for (const auto& n : names_)
            for (const auto& f : library)
                if (f.name == n || trimFeedName(f.name) == n) {
                    records.push_back(f.record);
                    break;
                }
        return records;
    }
    PickerMode shownMode = PickerMode::Base;
    std::size_t shown = 0;

  private:
    static std::string trimFeedName(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::vector<std::string> names_;
};

// Ticks the nutrients whose names are given.
class ScriptedNutrientPicker : public NutrientPicker {
  public:
    explicit ScriptedNutrientPicker(std::vector<std::string> names) : names_(std::move(names)) {}
    std::vector<std::size_t> pickNutrients(const NutrientLibrary& library) override {
        std::vector<std::size_t> ticked;
        for (std::size_t i = 0; i < library.names.size(); ++i)
            for (const auto& n : names_)
                if (library.names[i] == n) ticked.push_back(i);
        return ticked;
    }

  private:
    std::vector<std::string> names_;
};

// Answers the choosers from queues (an exhausted queue answers nothing) and records the captions.
class ScriptedChooser : public ListChooser {
  public:
    std::optional<std::size_t> chooseOne(const std::string& caption,
                                         const std::vector<std::string>& items) override {
        captions.push_back(caption);
        shown.push_back(items);
        if (choices.empty()) return std::nullopt;
        const auto c = choices.front();
        choices.pop_front();
        return c;
    }
    std::vector<std::size_t> markSome(const std::string& caption,
                                      const std::vector<std::string>& items) override {
        captions.push_back(caption);
        shown.push_back(items);
        if (marks.empty()) return {};
        auto m = marks.front();
        marks.pop_front();
        return m;
    }
    std::deque<std::optional<std::size_t>> choices;
    std::deque<std::vector<std::size_t>> marks;
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> shown;
};

// Answers the group definition with a set answer and records what it was shown.
class ScriptedGroupDefiner : public GroupDefiner {
  public:
    GroupDefinitionAnswer define(const GroupDefinitionInput& input) override {
        shown.push_back(input);
        return answer;
    }
    GroupDefinitionAnswer answer;
    std::vector<GroupDefinitionInput> shown;
};

// Records which viewer was opened with what; the margin question answers `margin`.
class RecordingViewers : public RationViewers {
  public:
    void showShares(const std::string& nutrientName, const std::string& nutrientSolution) override {
        opened.push_back("shares:" + nutrientName + "|" + nutrientSolution);
    }
    void showComposition(const std::string& feedKey) override { opened.push_back("composition:" + feedKey); }
    void showAnimalDescription() override { opened.push_back("animal"); }
    void showRequirementData(const std::vector<RequirementDatum>& data) override {
        opened.push_back("requirements");
        requirementData = data;
    }
    std::optional<std::string> askIntakeMargin() override {
        opened.push_back("margin");
        return margin;
    }
    std::vector<std::string> opened;
    std::vector<RequirementDatum> requirementData;
    std::optional<std::string> margin;
};

}  // namespace navo::test
