// The rules of the two list choosers: `BCHOICE` picks one entry of a list of texts, `BMARKTOPBOT`
// marks any number of them. Both answer with positions in the list the caller passed; the dialogs only
// show these marks, so the rules are tested without a window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace navo {

// The marks of a tick list: one flag per row, rows counted from 0.
class TickList {
  public:
    explicit TickList(std::size_t rows = 0) : ticks_(rows, false) {}

    std::size_t size() const { return ticks_.size(); }
    bool ticked(std::size_t row) const { return row < ticks_.size() && ticks_[row]; }
    void set(std::size_t row, bool on);
    // Inverts the mark of one row (a click or the space bar in a multi-mark list).
    void toggle(std::size_t row);
    void setAll(bool on);
    bool any() const;
    std::size_t count() const;
    // The ticked rows in row order, whatever the order of ticking.
    std::vector<std::size_t> tickedRows() const;

  private:
    std::vector<bool> ticks_;
};

// The single-choice rule of `BCHOICE`: a click on the ticked row unticks it; a click on any other row
// makes it the only ticked row.
void chooseSingle(TickList& ticks, std::size_t row);

// The number column of the choosers: the 1-based position right-aligned in three characters. Longer
// lists keep their whole number (positions are numbers, never read back from this text).
std::string rowNumberText(std::size_t row);

// What the windows ask of the choosers. Positions are 0-based in `items`.
class ListChooser {
  public:
    virtual ~ListChooser() = default;
    // `BCHOICE`: the chosen entry, nothing when none was chosen or the user cancelled.
    virtual std::optional<std::size_t> chooseOne(const std::string& caption,
                                                 const std::vector<std::string>& items) = 0;
    // `BMARKTOPBOT`: the marked entries in ascending order; empty when none or cancelled.
    virtual std::vector<std::size_t> markSome(const std::string& caption,
                                              const std::vector<std::string>& items) = 0;
};

}  // namespace navo
