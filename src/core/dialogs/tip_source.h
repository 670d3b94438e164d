// Where the tip-of-the-day dialog takes its tips from: a list held in memory, or a table whose records
// are tips (fields HEADING, TIPTEXT and SHOWMORE). Tips are numbered from 1; a source without tips is
// as good as none.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace navo {

class DbfTable;

struct Tip {
    std::string heading;
    std::string text;   // may hold line breaks
    bool more = false;  // the tip has more information to show
};

class TipSource {
  public:
    virtual ~TipSource() = default;
    virtual std::size_t count() = 0;
    // The tip at a position from 1 to `count()`; none outside.
    virtual std::optional<Tip> tip(std::size_t position) = 0;
    // Lets go of what the source holds open (a table); a list holds nothing.
    virtual void close() {}
};

class TipList : public TipSource {
  public:
    explicit TipList(std::vector<Tip> tips) : tips_(std::move(tips)) {}
    std::size_t count() override { return tips_.size(); }
    std::optional<Tip> tip(std::size_t position) override;

  private:
    std::vector<Tip> tips_;
};

// The records of an open table, by record number.
class TableTips : public TipSource {
  public:
    explicit TableTips(DbfTable& table) : table_(table) {}
    std::size_t count() override;
    std::optional<Tip> tip(std::size_t position) override;
    void close() override;

  private:
    DbfTable& table_;
};

}  // namespace navo
