// An ordered view of one text field of a DBF table for the wildcard seek: the keys are read once
// into a sorted list, and moving through that list moves the table to the matching record.
#pragma once

#include "core/common/wildcard.h"
#include "core/db/dbf_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace navo {

class WildKeyCursor : public OrderedCursor {
  public:
    explicit WildKeyCursor(DbfTable& table) : table_(table) {}

    // Reads the keys of field (by name) from every record and sorts them byte by byte; records with
    // equal keys keep their record order. False when the table has no such field.
    bool load(std::string_view field);

    void notify(Notification what) override { notifications.push_back(what); }
    void suspendNotification() override { ++suspended; }
    void resetNotification() override {
        if (suspended > 0) --suspended;
    }
    bool goTop() override;
    bool seek(std::string_view prefix) override;
    std::string orderKeyValue() override;
    bool eof() override { return at_ >= keys_.size(); }
    bool skip() override;
    void refresh() override {}

    std::vector<Notification> notifications;  // what the cursor told its clients, in order
    int suspended = 0;                        // how deep the notifications are held back

  private:
    void place();

    DbfTable& table_;
    std::vector<std::pair<std::string, std::uint32_t>> keys_;  // key, record number
    std::size_t at_ = 0;
};

}  // namespace navo
