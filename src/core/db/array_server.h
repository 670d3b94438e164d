// A whole table held in memory and used like a table file: a current row with a row buffer, movement
// that can hide deleted rows and rows a filter rejects, seek and sort, notices to attached clients,
// and transfers to and from fixed-width text, delimited text and DBF tables.
//
// Rows and fields count from 1. The row buffer holds the current row's values: field writes go into
// it and reach the rows when the server moves or commits, or at once while the buffer is the stored
// row itself (just after an append, a refresh, a pack or an import).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"

namespace navo {

// One row: a value per field, in structure order.
using ArrayRow = std::vector<DbfValue>;

// What an array server tells its clients.
enum class ArrayNotice {
    FieldChanged = -1,    // a field of the current row was written; the field's name comes with it
    Closing = 0,          // the server is closing
    IntentionQuery = 2,   // the server is about to change; a client may refuse
    RowChanged = 3,       // the current row changed
    MovedToBottom = 4,    // moved to the last row
    MovedToTop = 5,       // moved to the first row
    RowDeleted = 6,       // the current row was marked deleted
    RowAppended = 7,      // a row was appended
    ContentsChanged = 10  // the contents changed as a whole
};

class ArrayServer;

// A client of an array server. Clients are called in the order they attached; the answer counts only
// for the intention query, where one false answer refuses the change.
class ArrayServerClient {
  public:
    virtual ~ArrayServerClient() = default;
    virtual bool notify(ArrayServer& server, ArrayNotice notice, std::string_view fieldName) = 0;
};

struct ArrayServerOptions {
    bool hideDeleted = false;  // rows marked deleted are stepped over
    bool exact = false;        // text comparison is whole-text (off: a text matches any text it begins)
};

// `ARRAYSERVER`
class ArrayServer {
  public:
    // A row filter: whether the row is visible.
    using Filter = std::function<bool(const ArrayRow& row)>;
    // A seek condition: whether the row matches.
    using Condition = std::function<bool(const ArrayRow& row)>;

    // `INIT`: the structure (name, type letter "C", "N", "D", "L" or "M", length, decimals) and the rows;
    // a row shorter than the structure is filled with empty values, a longer one cut.
    ArrayServer(std::vector<DbfField> structure, std::vector<ArrayRow> rows, ArrayServerOptions options = {});
    ArrayServer(const ArrayServer&) = delete;
    ArrayServer& operator=(const ArrayServer&) = delete;

    // Clients.
    void attach(ArrayServerClient& client);
    void detach(ArrayServerClient& client);

    const std::vector<ArrayRow>& data() const { return rows_; }           // `DATA`
    std::vector<ArrayRow>& data() { return rows_; }                       // `DATA`
    const std::vector<DbfField>& dbStruct() const { return structure_; }  // `DBSTRUCT`
    std::uint32_t recCount() const { return rowCount(); }                 // `RECCOUNT`
    std::uint32_t lastRec() const { return rowCount(); }                  // `LASTREC`
    std::uint32_t recNo() const { return cur_; }                          // `RECNO`
    bool bof() const { return atBegin_; }                                 // `BOF`
    bool eof() const { return atEnd_; }                                   // `EOF`
    bool deleted() const { return !atEnd_ && marks_[cur_ - 1] != 0; }     // `DELETED`
    bool exact() const { return options_.exact; }

    // Fields, by number (from 1) or by name (letter case ignored).
    std::size_t fieldPos(std::size_t number) const;     // `FIELDPOS`
    std::size_t fieldPos(std::string_view name) const;  // `FIELDPOS`
    DbfValue fieldGet(std::size_t n) const;             // `FIELDGET`
    DbfValue fieldGet(std::string_view name) const { return fieldGet(fieldPos(name)); }
    // `FIELDGETFORMATTED`: the buffer's value as the field shows it; the empty value unformatted.
    DbfValue fieldGetFormatted(std::size_t n) const;
    // `FIELDPUT`: stores a value of the field's kind that fits it; the value, or the field's empty
    // value when nothing was stored.
    DbfValue fieldPut(std::size_t n, const DbfValue& value);
    DbfValue fieldPut(std::string_view name, const DbfValue& value) {
        return fieldPut(fieldPos(name), value);
    }
    std::string fieldName(std::size_t n) const;  // `FIELDNAME`
    unsigned fieldLen(std::size_t n) const;      // `FIELDLEN`
    DbfValue defaultValue(std::size_t n) const;  // `DEFAULTVALUE`
    ArrayRow emptyRow() const;                   // `EMPTYROW`

    bool commit();   // `COMMIT`: the buffer into its row
    bool refresh();  // `REFRESH`: the stored row itself becomes the buffer
    bool close();    // `CLOSE`: commits and tells the clients

    // `NOTIFY`: the clients' answer (true when notices are suspended or no client refuses).
    bool notify(ArrayNotice notice, std::string_view fieldName = {});
    ArrayServer& suspendNotification();  // `SUSPENDNOTIFICATION`
    ArrayServer& resetNotification();    // `RESETNOTIFICATION`: never below 0
    int suspendCount() const { return suspended_; }

    bool append();     // `APPEND`: a row of empty values, made current; false when refused or full
    bool deleteRow();  // `DELETE`: marks the current row
    bool recall();     // `RECALL`
    bool recallAll();  // `RECALLALL`
    bool pack();       // `PACK`: removes the current row, marked or not

    // Movement.
    bool goTop();                     // `GOTOP`
    bool goBottom();                  // `GOBOTTOM`
    bool goTo(std::uint32_t row);     // `GOTO`: hidden rows are not stepped over
    bool skip(std::int64_t n = 1);    // `SKIP`
    bool seek(const DbfValue& key);   // `SEEK`: by the first field; true when on a row afterwards
    bool seek(const Condition& key);  // `SEEK`
    bool sort(std::size_t n);         // `SORT`: ascending by a field
    bool sort(std::string_view name) { return sort(fieldPos(name)); }

    // Filters. A filter text is a condition in a small language: a field name, a comparison
    // (= == != <> < <= > >=) and a literal ("text", 'text', a number, .T. or .F., a date as
    // "YYYYMMDD"), or a logical field alone, joined by .AND., .OR. and .NOT. with parentheses.
    bool setFilter(Filter filter, std::string text = {});  // `SETFILTER`: whether a filter is in force
    // `FILTER` write with a text: a text that does not parse changes nothing and answers false.
    bool setFilter(std::string_view text);
    bool clearFilter();  // `CLEARFILTER`: whether no filter is in force afterwards
    const std::string& filterText() const { return filterText_; }  // `FILTER`
    bool filterOn() const { return filterOn_; }
    bool setDeleted(bool hide);                                // `SETDELETED` write
    bool hideDeleted() const { return options_.hideDeleted; }  // `SETDELETED`

    // Transfers. Each commits the buffer first, tells the clients once before and once after, and
    // answers false when a file or table will not open or an error ends it (rows read before the
    // error stay). Text files are UTF-8 with CR LF line ends; Windows-1254 files are read too. A text
    // import reads only a regular file of at most 64 MB, is refused before it reads a row when the rows
    // would take more than four times the file's size and 64 MB of memory (importError() names the
    // most rows it could take), and ends at a line with more fields than the structure or a number its
    // field cannot hold (nan, inf, out of range or too wide), which importError() then names with its
    // line and field.
    bool appendSdf(const std::filesystem::path& file);  // `APPENDSDF`
    bool appendDelimited(const std::filesystem::path& file,
                         std::string_view delimiter = ",");  // `APPENDDELIMITED`
    bool appendDb(const std::filesystem::path& table);       // `APPENDDB`
    bool appendDb(DbfTable& source);                         // `APPENDDB`: an open table, left open
    bool copySdf(const std::filesystem::path& file);         // `COPYSDF`
    bool copyDelimited(const std::filesystem::path& file,
                       std::string_view delimiter = ",");  // `COPYDELIMITED`
    // `COPYDB`: appends every row to the table, created with the server's structure when missing.
    // Refused for a structure with a memo field, which a table cannot hold.
    bool copyDb(const std::filesystem::path& table);
    bool copyDb(DbfTable& target);  // `COPYDB`: an open table, left open

    // Why the last text import ended early or did not open; empty after one that read every line.
    const std::string& importError() const { return importError_; }

    std::string usual2String(const DbfValue& value, std::size_t n) const;  // `USUAL2STRING`
    DbfValue string2Usual(std::string_view text, std::size_t n) const;     // `STRING2USUAL`

    // Whether a value equals a key: text that begins with a text key (the whole text when exact),
    // otherwise values of one kind that are equal.
    bool matches(const DbfValue& value, const DbfValue& key) const;

  private:
    std::uint32_t rowCount() const { return static_cast<std::uint32_t>(rows_.size()); }
    ArrayRow& buffer() { return live_ ? rows_[cur_ - 1] : buffer_; }
    const ArrayRow& buffer() const { return live_ ? rows_[cur_ - 1] : buffer_; }
    bool hidden(std::uint32_t row) const;
    bool anyRule() const { return options_.hideDeleted || filterOn_; }
    bool frame();
    void writeBack();
    void load();
    void goForward(std::int64_t n);
    void goBackward(std::int64_t n);
    void stepOnForward();
    // After the rows changed order or which are shown: the first shown row is loaded, the quiet spell
    // ends and the clients are told the cursor is at the top.
    void backToTop();
    void dropFilter();
    bool validate(std::size_t n, const DbfValue& value) const;
    void importEnding();
    // The memory one imported row takes: its slot, its values and its long texts.
    std::uint64_t importRowBytes() const;
    // Reads field `n` of an imported line into `row`; why it cannot be stored, or empty.
    std::string importValue(std::string_view text, std::size_t n, ArrayRow& row) const;
    template <typename Reader>
    bool importText(const std::filesystem::path& file, Reader&& readLine);
    // Runs `work` as one change of the contents: asked first, told once after, silent in between.
    template <typename Work>
    bool asOneChange(Work&& work);
    bool writeText(const std::filesystem::path& file, const std::string* delimiter);
    bool copyRows(DbfTable& target);

    std::vector<DbfField> structure_;  // `ASTRUCTURE`
    std::vector<ArrayRow> rows_;       // `AROWS`
    std::vector<char> marks_;          // `ADELMARKS`
    ArrayRow defaultRow_;              // `ADEFAULTROW`
    ArrayRow buffer_;                  // `AROWBUFFER`, while it is a copy
    bool live_ = false;                // the buffer is the stored row itself
    std::uint32_t cur_ = 1;            // `NCURROW`
    bool atEnd_ = false;               // `LATEND`
    bool atBegin_ = false;             // `LATBEGIN`
    ArrayServerOptions options_;       // `LHIDEDELETED` and exact comparison
    int suspended_ = 0;                // `NSUSPENDCOUNT`
    Filter filter_;                    // `CBFILTER`
    std::string filterText_;           // `CFILTERTEXT`
    bool filterOn_ = false;            // `LFILTERON`
    std::vector<ArrayServerClient*> clients_;
    std::string importError_;
};

}  // namespace navo
