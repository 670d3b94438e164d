/*
 * Keeps a table in memory and lets clients move through it, edit, filter, sort and exchange it
 * with text files and DBF tables. The position is cur_, counted from 1, with atEnd_ and atBegin_
 * beside it; marks_ runs parallel to rows_ and holds the deleted marks. Edits to the current row
 * may wait in buffer_ until writeBack stores them, so that has to happen before the position or
 * the row order changes. Movements follow one path: frame asks the clients and writes back, the
 * position changes, load fills the buffer, and a notice goes out. Bulk work suspends notices and
 * sends a summary at its end.
 */
#include "core/db/array_server.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/number_cell_text.h"
#include "core/common/regular_file.h"
#include "core/common/utf8_text.h"
#include "core/db/array_filter.h"
#include "core/db/cp1254.h"

namespace navo {

namespace {

bool ciEqual(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

// The number in `width` characters with `decimals` decimals, or stars when it does not fit.
std::string numberText(double value, unsigned width, unsigned decimals) {
    return formatFixedWidth(value, width, decimals);
}

// An empty date becomes eight blanks, which string2Usual reads back as an empty date. The
// remainders keep month and day at two digits, so the columns stay aligned.
std::string eightDigits(const DbfDate& d) {
    if (d.empty()) return std::string(8, ' ');
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", d.year, d.month % 100, d.day % 100);
    return std::string(buf, 8);
}

// Width a field takes in a fixed-width line.
unsigned sdfWidth(const DbfField& f) {
    // Dates and logicals take the length that usual2String writes for them, whatever width the
    // structure gives.
    switch (f.type) {
        case 'D':
            return 8;
        case 'L':
            return 1;
        default:
            return f.width;
    }
}

// The largest text file an import reads.
constexpr std::uint64_t kMaxImportBytes = 64u << 20;

// The most memory a text import may take beside the program: four times the file's size and 64 MB,
// the file's own text included.
std::uint64_t importMemoryLimit(std::uint64_t fileBytes) {
    // A file of 10 MB may take 40 + 64 = 104 MB.
    return 4 * fileBytes + (64u << 20);
}

// The heap a block of `bytes` takes (the allocator's header and its 16-byte steps).
std::uint64_t heapBlock(std::uint64_t bytes) {
    // For 100 bytes this gives (100 + 8 + 15) / 16 * 16 = 112; small blocks count as at least 32.
    return std::max<std::uint64_t>(32, (bytes + 8 + 15) / 16 * 16);
}

// The text of a file read whole, decoded to UTF-8 (a file that is not UTF-8 is Windows-1254), and
// the file's size. Nothing, with `error` saying why, when the file is not a regular file within the
// limit.
std::optional<std::pair<std::string, std::uint64_t>> readImportText(const std::filesystem::path& file,
                                                                    std::string& error) {
    RegularFileRead read = readRegularFile(file, kMaxImportBytes);
    if (!read.ok()) {
        error =
            file.filename().string() + ": " + regularFileProblem(read.status, kMaxImportBytes, read.error);
        return std::nullopt;
    }
    // Taken before the decoding, which can lengthen the text: the memory limit is reckoned from
    // the size of the file itself.
    const std::uint64_t size = read.bytes.size();
    if (!isValidUtf8(read.bytes)) read.bytes = cp1254ToUtf8(read.bytes);
    return std::pair{std::move(read.bytes), size};
}

// Calls `onLine(number, line)` for each line of `text`, without its CR LF, until it answers false. The
// lines stay views into the text: a file of short lines is never copied line by line.
template <typename OnLine>
void forEachLine(std::string_view text, OnLine&& onLine) {
    // Empty lines are counted and passed on too, so a number in an error message is the line's
    // real place in the file. A line end at the very end of the text does not yield another, empty
    // line.
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!onLine(++number, line)) return;
    }
}

// Splits a delimited line into field texts: a field may stand in double quotes, with a doubled quote
// for a quote inside; unquoted fields lose their surrounding blanks.
std::vector<std::string> splitDelimited(std::string_view line, std::string_view delimiter) {
    // The delimiter must not be empty, or the position would never move on. A line ending in a
    // delimiter yields a last empty field: "a," gives "a" and "".
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            // Blanks inside the quotes are kept. The text ends at the first quote that is not
            // doubled, or at the end of the line when none follows.
            ++pos;
            while (pos < line.size()) {
                if (line[pos] == '"') {
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line[pos++];
            }
            // Whatever stands between the closing quote and the next delimiter is dropped.
            const auto next = line.find(delimiter, pos);
            out.push_back(std::move(field));
            if (next == std::string_view::npos) break;
            pos = next + delimiter.size();
        } else {
            const auto next = line.find(delimiter, pos);
            const auto piece =
                line.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
            out.emplace_back(trimBlanks(piece));
            if (next == std::string_view::npos) break;
            pos = next + delimiter.size();
        }
    }
    return out;
}

// A delimited field text, quoted when it holds the delimiter, a quote or a line end.
std::string quoteIfNeeded(const std::string& text, std::string_view delimiter) {
    if (text.find(delimiter) == std::string::npos && text.find_first_of("\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

ArrayServer::ArrayServer(std::vector<DbfField> structure, std::vector<ArrayRow> rows,
                         ArrayServerOptions options)
    : structure_(std::move(structure)), rows_(std::move(rows)), options_(options) {
    // The default row comes first because short rows are filled up from it. Longer rows are cut,
    // so from here on a row has one value per field.
    for (std::size_t i = 1; i <= structure_.size(); ++i) defaultRow_.push_back(defaultValue(i));
    for (auto& row : rows_) {
        for (std::size_t i = row.size(); i < structure_.size(); ++i) row.push_back(defaultRow_[i]);
        row.resize(structure_.size());
    }
    marks_.assign(rows_.size(), 0);
    if (rows_.empty()) {
        // An empty table stands at both ends at once; movements stop in frame() before they would
        // touch a row.
        atEnd_ = atBegin_ = true;
    } else {
        buffer_ = rows_.front();
    }
}

void ArrayServer::attach(ArrayServerClient& client) {
    // A client attached twice is still told once. Its address is kept, not a copy, so the client
    // must live until it is detached.
    if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void ArrayServer::detach(ArrayServerClient& client) {
    std::erase(clients_, &client);
}

// ---- fields ----

std::size_t ArrayServer::fieldPos(std::size_t number) const {
    // Returning 0 for a number out of range lets the other methods use this as their test before
    // they index with n - 1.
    return number >= 1 && number <= structure_.size() ? number : 0;
}

std::size_t ArrayServer::fieldPos(std::string_view name) const {
    for (std::size_t i = 0; i < structure_.size(); ++i)
        if (ciEqual(structure_[i].name, name)) return i + 1;
    return 0;
}

DbfValue ArrayServer::fieldGet(std::size_t n) const {
    // Past the last row a field reads as the default of its type; for an unknown field
    // defaultValue returns a value without content.
    if (fieldPos(n) == 0 || atEnd_) return defaultValue(n);
    return buffer()[n - 1];
}

DbfValue ArrayServer::fieldGetFormatted(std::size_t n) const {
    if (fieldPos(n) == 0 || atEnd_) return defaultValue(n);
    const DbfValue& v = buffer()[n - 1];
    const DbfField& f = structure_[n - 1];
    // Numbers become text of the field's width, and 5 March 2024 becomes 05/03/2024. Text and memo
    // values fall through to the end unchanged.
    if (const auto* d = std::get_if<double>(&v)) return numberText(*d, f.width, f.decimals);
    if (const auto* b = std::get_if<bool>(&v)) return std::string(*b ? "T" : "F");
    if (const auto* d = std::get_if<DbfDate>(&v)) {
        if (d->empty()) return std::string("  /  /    ");
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", d->day % 100, d->month % 100, d->year % 10000);
        return std::string(buf);
    }
    return v;
}

bool ArrayServer::validate(std::size_t n, const DbfValue& value) const {
    // The field number is not tested here; callers must have checked it.
    const DbfField& f = structure_[n - 1];
    switch (f.type) {
        case 'C': {
            const auto* s = std::get_if<std::string>(&value);
            // The width counts characters, not bytes, so a letter of two bytes in UTF-8 takes one
            // place.
            return s && utf8CharCount(*s) <= f.width;
        }
        case 'M':
            return std::holds_alternative<std::string>(value);
        case 'N': {
            const auto* d = std::get_if<double>(&value);
            // A number fits when its fixed-width text holds no stars: 12345 is refused by a field
            // of width 4 without decimals.
            return d && numberText(*d, f.width, f.decimals).find('*') == std::string::npos;
        }
        case 'L':
            return std::holds_alternative<bool>(value);
        case 'D':
            return std::holds_alternative<DbfDate>(value);
        default:
            return true;
    }
}

DbfValue ArrayServer::fieldPut(std::size_t n, const DbfValue& value) {
    // A refused value changes nothing and sends no notice; the caller gets the field's default
    // back instead of the value.
    if (fieldPos(n) == 0 || atEnd_ || !validate(n, value)) return defaultValue(n);
    buffer()[n - 1] = value;
    notify(ArrayNotice::FieldChanged, structure_[n - 1].name);
    return value;
}

std::string ArrayServer::fieldName(std::size_t n) const {
    return fieldPos(n) ? structure_[n - 1].name : std::string();
}

unsigned ArrayServer::fieldLen(std::size_t n) const {
    return fieldPos(n) ? structure_[n - 1].width : 0;
}

DbfValue ArrayServer::defaultValue(std::size_t n) const {
    if (fieldPos(n) == 0) return {};
    switch (structure_[n - 1].type) {
        case 'C':
        case 'M':
            return std::string();
        case 'N':
            return 0.0;
        case 'D':
            return DbfDate{};
        case 'L':
            return false;
        default:
            return {};
    }
}

ArrayRow ArrayServer::emptyRow() const {
    ArrayRow row;
    // Unlike the default row, text fields are filled with blanks to their width. This matches what
    // string2Usual returns, so a field that an imported line does not reach looks like one read as
    // blank.
    for (std::size_t i = 1; i <= structure_.size(); ++i)
        row.push_back(structure_[i - 1].type == 'C' ? DbfValue{std::string(structure_[i - 1].width, ' ')}
                                                    : defaultValue(i));
    return row;
}

// ---- buffer and notices ----

void ArrayServer::writeBack() {
    // While live_ is set there is no separate copy to store. Otherwise this must run before cur_
    // changes or rows move, or the edit would land on another row.
    if (!atEnd_ && !live_ && cur_ >= 1 && cur_ <= rowCount()) rows_[cur_ - 1] = buffer_;
}

void ArrayServer::load() {
    // Called after a move, to start a fresh copy of the new row. Past the end the old buffer
    // content stays, but the field methods test atEnd_ before reading it.
    live_ = false;
    if (!atEnd_ && cur_ >= 1 && cur_ <= rowCount()) buffer_ = rows_[cur_ - 1];
}

bool ArrayServer::commit() {
    writeBack();
    return true;
}

bool ArrayServer::refresh() {
    if (atEnd_) return true;
    // From here writeBack copies nothing, so edits still waiting in buffer_ are given up and the
    // row keeps its stored values.
    live_ = true;
    notify(ArrayNotice::RowChanged);
    return true;
}

bool ArrayServer::close() {
    // The pending edit is stored first, so clients told of the closing find it in the rows.
    commit();
    notify(ArrayNotice::Closing);
    return true;
}

bool ArrayServer::notify(ArrayNotice notice, std::string_view fieldName) {
    // Suspended notices are dropped, not queued, and a question counts as agreed. Whoever suspends
    // must therefore send a summary notice afterwards.
    if (suspended_ != 0) return true;
    bool answer = true;
    const auto clients = clients_;  // a client may detach while it is told
    for (auto* client : clients)
        if (!client->notify(*this, notice, fieldName)) answer = false;
    return notice == ArrayNotice::IntentionQuery ? answer : true;
}

ArrayServer& ArrayServer::suspendNotification() {
    // A counter instead of a flag lets suspensions nest: notices flow again only after as many
    // resets.
    ++suspended_;
    return *this;
}

ArrayServer& ArrayServer::resetNotification() {
    if (suspended_ > 0) --suspended_;
    return *this;
}

// ---- row-set changes ----

bool ArrayServer::append() {
    if (!notify(ArrayNotice::IntentionQuery)) return false;
    if (rowCount() >= 65535) return false;
    // The old row's edit is stored while cur_ still points to it. The new row is then used live,
    // so nothing has to be loaded into buffer_.
    writeBack();
    rows_.push_back(defaultRow_);
    marks_.push_back(0);
    cur_ = rowCount();
    atEnd_ = atBegin_ = false;
    live_ = true;
    notify(ArrayNotice::RowAppended);
    return true;
}

bool ArrayServer::deleteRow() {
    if (atEnd_) return true;
    // Only the mark is set; the row keeps its place and stays current, even when deleted rows are
    // hidden.
    marks_[cur_ - 1] = 1;
    notify(ArrayNotice::RowDeleted);
    return true;
}

bool ArrayServer::recall() {
    if (!atEnd_) marks_[cur_ - 1] = 0;
    return true;
}

bool ArrayServer::recallAll() {
    std::fill(marks_.begin(), marks_.end(), 0);
    return true;
}

bool ArrayServer::pack() {
    if (atEnd_) return true;
    // Exactly the current row is removed, whether marked or not. With rows A, B, C and the
    // position on B, C moves up and becomes current; with the position on C, it falls back to B.
    const bool wasLast = cur_ == rowCount();
    rows_.erase(rows_.begin() + (cur_ - 1));
    marks_.erase(marks_.begin() + (cur_ - 1));
    live_ = false;
    if (wasLast) {
        cur_ = rowCount();
        atEnd_ = atBegin_ = rowCount() == 0;
    } else {
        atEnd_ = atBegin_ = false;
    }
    // buffer_ still holds the removed row. refresh makes the current row live at once, so a later
    // writeBack cannot copy those values over the row that took its place.
    refresh();
    notify(ArrayNotice::ContentsChanged);
    return true;
}

// ---- movement ----

bool ArrayServer::hidden(std::uint32_t row) const {
    if (options_.hideDeleted && marks_[row - 1]) return true;
    // The filter reads the stored row, not the buffer, so pending edits must be written back
    // before this is asked. A filter switched on without a callable hides each row.
    return filterOn_ && !(filter_ && filter_(rows_[row - 1]));
}

bool ArrayServer::frame() {
    // False means no move at all: the table is empty or a client refused. The edit is stored only
    // after the clients have agreed.
    if (rows_.empty() || !notify(ArrayNotice::IntentionQuery)) return false;
    writeBack();
    return true;
}

void ArrayServer::goForward(std::int64_t n) {
    const std::int64_t count = rowCount();
    if (!anyRule()) {
        // Without hiding rules the move is plain arithmetic: from row 8 of 10, five forward gives
        // 13, which becomes row 11 with atEnd_ set. The place right behind the last row matters,
        // since a step back from there must reach the last row.
        const std::int64_t to = cur_ + n;
        if (to > count) {
            cur_ = static_cast<std::uint32_t>(count + 1);
            atEnd_ = true;
        } else {
            cur_ = static_cast<std::uint32_t>(to);
        }
        return;
    }
    for (std::int64_t i = 0; i < n; ++i) {
        // With a rule, a step counts visible rows only and passes over the hidden ones.
        ++cur_;
        while (cur_ <= count && hidden(cur_)) ++cur_;
        if (cur_ > count) {
            cur_ = static_cast<std::uint32_t>(count + 1);
            atEnd_ = true;
            return;
        }
    }
}

void ArrayServer::goBackward(std::int64_t n) {
    // n arrives negative. Three rows back from row 2 gives -1, which stops at row 1 with atBegin_
    // set.
    const std::int64_t k = -n;
    if (!anyRule()) {
        const std::int64_t to = static_cast<std::int64_t>(cur_) - k;
        if (to < 1) {
            cur_ = 1;
            atBegin_ = true;
        } else {
            cur_ = static_cast<std::uint32_t>(to);
        }
        return;
    }
    const std::uint32_t start = cur_;
    for (std::int64_t i = 0; i < k; ++i) {
        --cur_;
        while (cur_ > 0 && hidden(cur_)) --cur_;
        if (cur_ == 0) {
            // No visible row before: back where the move began, not on the first visible row.
            cur_ = start;
            // With rows 1 and 2 hidden, a step back from row 3 runs down to 0 and returns to row 3
            // with atBegin_ set. If the starting row is itself hidden, the next visible row is
            // taken, or the end when there is none.
            if (start > rowCount()) {
                atEnd_ = true;
            } else if (hidden(start)) {
                if (start < rowCount())
                    goForward(1);
                else {
                    cur_ = rowCount() + 1;
                    atEnd_ = true;
                }
            }
            atBegin_ = true;
            return;
        }
    }
}

void ArrayServer::stepOnForward() {
    // goForward sends no notices itself; the suspension covers those that a filter might cause
    // while it runs.
    suspendNotification();
    goForward(1);
    resetNotification();
}

void ArrayServer::backToTop() {
    // Expects a table with rows, a stored buffer and one suspension still open, which it closes
    // itself. The row is loaded before the notice goes out, so clients told of the move already
    // read the new one.
    cur_ = 1;
    atEnd_ = atBegin_ = false;
    if (hidden(1)) goForward(1);
    load();
    resetNotification();
    notify(ArrayNotice::MovedToTop);
}

bool ArrayServer::goTop() {
    if (!frame()) return true;
    cur_ = 1;
    atEnd_ = atBegin_ = false;
    // When all rows are hidden this ends behind the last row with atEnd_ set, and load then leaves
    // the buffer alone.
    if (hidden(1)) stepOnForward();
    load();
    notify(ArrayNotice::MovedToTop);
    return true;
}

bool ArrayServer::goBottom() {
    if (!frame()) return true;
    cur_ = rowCount();
    atEnd_ = atBegin_ = false;
    if (hidden(cur_)) {
        suspendNotification();
        // With no visible row, goBackward returns to the hidden last row and from there goes
        // behind it, so both end flags are set.
        goBackward(-1);
        resetNotification();
    }
    load();
    notify(ArrayNotice::MovedToBottom);
    return true;
}

bool ArrayServer::goTo(std::uint32_t row) {
    if (!frame()) return true;
    // Row 0 means the first row with atBegin_ set. The buffer is filled directly because load does
    // nothing while atEnd_ is set, and this branch leaves atEnd_ as it was.
    if (row == 0) {
        cur_ = 1;
        atBegin_ = true;
        live_ = false;
        buffer_ = rows_.front();
    } else if (row > rowCount()) {
        cur_ = rowCount() + 1;
        atEnd_ = true;
    } else {
        // A direct jump does not ask the filter or the deleted marks, so it can land on a hidden
        // row.
        cur_ = row;
        atEnd_ = atBegin_ = false;
        load();
    }
    notify(ArrayNotice::RowChanged);
    return true;
}

bool ArrayServer::skip(std::int64_t n) {
    if (!frame()) return true;
    const bool wasAtEnd = atEnd_;
    // The two move methods only ever set these flags, so both are cleared first. A move by 0
    // restores atEnd_ and just loads the row again.
    atEnd_ = atBegin_ = false;
    if (n == 0)
        atEnd_ = wasAtEnd;
    else if (n > 0)
        goForward(n);
    else
        goBackward(n);
    load();
    notify(ArrayNotice::RowChanged);
    return true;
}

bool ArrayServer::matches(const DbfValue& value, const DbfValue& key) const {
    return looselyEqual(value, key, options_.exact);
}

bool ArrayServer::seek(const DbfValue& key) {
    // The key is compared with the first field of each row. Holding it by reference is enough,
    // since the search is over before this call returns.
    return seek([this, &key](const ArrayRow& row) { return !row.empty() && matches(row.front(), key); });
}

bool ArrayServer::seek(const Condition& key) {
    // When no search takes place the result only tells whether the position is on a row.
    if (!frame()) return !atEnd_;
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [&](const ArrayRow& row) { return key(row); });
    if (found == rows_.end()) {
        cur_ = rowCount() + 1;
        atEnd_ = true;
    } else {
        // The scan runs in row order over hidden rows too. If the row it finds is hidden, the
        // position moves on to the next visible one, or to the end.
        cur_ = static_cast<std::uint32_t>(found - rows_.begin()) + 1;
        while (cur_ <= rowCount() && hidden(cur_)) ++cur_;
        if (cur_ > rowCount()) {
            atEnd_ = true;
        } else {
            atEnd_ = atBegin_ = false;
            load();
        }
    }
    notify(ArrayNotice::RowChanged);
    return !atEnd_;
}

bool ArrayServer::sort(std::size_t n) {
    if (rows_.empty() || !notify(ArrayNotice::IntentionQuery)) return true;
    if (fieldPos(n) == 0) return true;
    suspendNotification();
    // Stored before the rows move, so the edit travels with its own row.
    writeBack();
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of rows, so that marks_ can follow in the same order: values 30,
    // 10, 20 give the order 1, 2, 0. Being stable, the sort leaves rows with equal values in their
    // earlier sequence.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return compareValues(rows_[a][n - 1], rows_[b][n - 1]) < 0;
    });
    std::vector<ArrayRow> rows;
    std::vector<char> marks;
    rows.reserve(rows_.size());
    marks.reserve(rows_.size());
    for (auto i : order) {
        rows.push_back(std::move(rows_[i]));
        marks.push_back(marks_[i]);
    }
    rows_ = std::move(rows);
    marks_ = std::move(marks);
    // cur_ now points to some other row than before, so the position starts again at the top; this
    // also closes the suspension opened above.
    backToTop();
    return true;
}

// ---- filter and deleted rows ----

void ArrayServer::dropFilter() {
    filter_ = nullptr;
    filterText_.clear();
    filterOn_ = false;
}

bool ArrayServer::setFilter(Filter filter, std::string text) {
    // On an empty table, or when a client refuses, nothing is replaced and the result tells
    // whether an earlier filter is on. Otherwise the edit is now stored, and the new filter can
    // see it.
    if (!frame()) return filterOn_;
    suspendNotification();
    dropFilter();
    filter_ = std::move(filter);
    filterText_ = std::move(text);
    filterOn_ = true;
    backToTop();
    return filterOn_;
}

bool ArrayServer::setFilter(std::string_view text) {
    // Compiled before anything changes, so a text that does not parse leaves the present filter in
    // force.
    auto compiled = compileArrayFilter(text, structure_, options_.exact);
    if (!compiled) return false;
    return setFilter(std::move(*compiled), std::string(text));
}

bool ArrayServer::clearFilter() {
    if (!frame()) return !filterOn_;
    suspendNotification();
    dropFilter();
    backToTop();
    return !filterOn_;
}

bool ArrayServer::setDeleted(bool hide) {
    // Must be set before goTop, which uses it to find the first visible row. It stays set even
    // when a client refuses the move.
    options_.hideDeleted = hide;
    goTop();
    notify(ArrayNotice::ContentsChanged);
    return options_.hideDeleted;
}

// ---- value texts ----

std::string ArrayServer::usual2String(const DbfValue& value, std::size_t n) const {
    if (fieldPos(n) == 0) return {};
    const DbfField& f = structure_[n - 1];
    switch (f.type) {
        case 'C':
            // Cut and then padded, so a text fills its column in a fixed-width line: "Ali" in
            // width 5 becomes "Ali" and two blanks.
            return padRight(utf8Left(asString(value), f.width), f.width);
        case 'N':
            return numberText(asNumber(value), f.width, f.decimals);
        case 'D': {
            const auto* d = std::get_if<DbfDate>(&value);
            return eightDigits(d ? *d : DbfDate{});
        }
        case 'L':
            return asBool(value) ? "T" : "F";
        case 'M':
            return asString(value);
        default:
            return {};
    }
}

DbfValue ArrayServer::string2Usual(std::string_view text, std::size_t n) const {
    if (fieldPos(n) == 0) return {};
    const DbfField& f = structure_[n - 1];
    switch (f.type) {
        case 'C':
            return padRight(utf8Left(text, f.width), f.width);
        case 'N': {
            const auto t = trimBlanks(text);
            double number = 0;
            const char* first = t.data();
            // from_chars accepts no plus sign, so one is stepped over. Text without a readable
            // number gives 0, and characters after a number are ignored.
            if (!t.empty() && *first == '+') ++first;
            const auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), number);
            return ec == std::errc{} && ptr != first ? number : 0.0;
        }
        case 'D': {
            // Dates travel as eight digits, year, month and day, both ways.
            const auto t = trimBlanks(text);
            if (t.size() != 8) return DbfDate{};
            int y = 0;
            unsigned m = 0, d = 0;
            if (std::from_chars(t.data(), t.data() + 4, y).ptr != t.data() + 4 ||
                std::from_chars(t.data() + 4, t.data() + 6, m).ptr != t.data() + 6 ||
                std::from_chars(t.data() + 6, t.data() + 8, d).ptr != t.data() + 8)
                return DbfDate{};
            static constexpr unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
            // The month is tested before it serves as an index into kDays. February stands there
            // with 29 days and the leap year is tested apart: "20240229" is a date, "20230229"
            // becomes the empty date.
            if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] || (m == 2 && d == 29 && !leap))
                return DbfDate{};
            return DbfDate{y, m, d};
        }
        case 'L': {
            const auto t = trimBlanks(text);
            return t == "Y" || t == "y" || t == "T" || t == "t";
        }
        case 'M':
            return std::string(text);
        default:
            return {};
    }
}

// ---- transfers ----

void ArrayServer::importEnding() {
    // Memory can run out between storing a row and storing its mark; this gives such a row its
    // mark, so both lists are equally long again.
    marks_.resize(rows_.size(), 0);
    if (rows_.empty()) {
        cur_ = 1;
        atEnd_ = atBegin_ = true;
        live_ = false;
    } else {
        // The last row becomes current and live, so the buffer left from before the import is not
        // written over it.
        cur_ = rowCount();
        atEnd_ = atBegin_ = false;
        live_ = true;
    }
    // Closes the suspension opened by the caller; the clients then hear of the whole import at
    // once.
    resetNotification();
    notify(ArrayNotice::ContentsChanged);
}

std::uint64_t ArrayServer::importRowBytes() const {
    // The row's slot in the table and its mark, its values, and the text of every text field too long
    // to be held inside its value.
    std::uint64_t bytes = sizeof(ArrayRow) + 1 + heapBlock(structure_.size() * sizeof(DbfValue));
    for (const auto& f : structure_)
        if (f.type == 'C' && f.width > 15) bytes += heapBlock(std::uint64_t{f.width} * 2 + 1);
    return bytes;
}

template <typename Reader>
bool ArrayServer::importText(const std::filesystem::path& file, Reader&& readLine) {
    commit();
    importError_.clear();
    const auto read = readImportText(file, importError_);
    if (!read) return false;
    // A view into the text held by read, which must stay alive until the last line is done.
    const std::string_view text = read->first;
    std::uint64_t rows = 0;
    // A first pass only counts the lines that hold something, because the memory has to be judged
    // before the first row is stored.
    forEachLine(text, [&rows](std::size_t, std::string_view line) {
        rows += line.empty() ? 0 : 1;
        return true;
    });
    if (rows == 0) return true;
    // Refused before anything is read when the rows would not fit in the import's memory: the file's
    // text stays in memory while it is read, and a memo field may hold all of it once more.
    const std::uint64_t limit = importMemoryLimit(read->second);
    const std::uint64_t held = text.size() + (std::any_of(structure_.begin(), structure_.end(),
                                                          [](const DbfField& f) { return f.type == 'M'; })
                                                  ? text.size()
                                                  : 0);
    // The rows already held move to a larger table of slots.
    const std::uint64_t moved = rows_.size() * sizeof(ArrayRow);
    const std::uint64_t perRow = importRowBytes();
    // For a 10 MB file without memo fields, read into an empty table, 104 - 10 = 94 MB remain; at
    // 200 bytes a row that is 492830 rows. The comparison keeps the unsigned subtraction from
    // wrapping below zero.
    const std::uint64_t room = limit > held + moved ? limit - held - moved : 0;
    if (rows * perRow > room) {
        const std::uint64_t most = room / perRow;
        importError_ = file.filename().string() + ": " + std::to_string(rows) +
                       " satır içe aktarılamaz; bu dosyadan en çok " + std::to_string(most) +
                       " satır alınabilir (bellek sınırı " + std::to_string(limit >> 20) +
                       " MB: dosya boyutunun dört katı ve 64 MB).";
        return false;
    }
    notify(ArrayNotice::IntentionQuery);
    suspendNotification();
    bool ok = true;
    try {
        // Room for all rows is taken in one step. Growing by push_back alone could move the table
        // several times and hold two copies of its slots, more than the estimate allows for.
        rows_.reserve(rows_.size() + rows);
        marks_.reserve(rows_.size() + rows);
        forEachLine(text, [&](std::size_t number, std::string_view line) {
            if (line.empty()) return true;
            ArrayRow row = emptyRow();
            // readLine answers with the problem as text, or an empty string when the line is good.
            // The row is stored only after that, so a bad line leaves no half-filled row, and the
            // rows before it stay.
            if (std::string problem = readLine(line, row); !problem.empty()) {
                importError_ =
                    file.filename().string() + ", satır " + std::to_string(number) + ": " + problem;
                ok = false;
                return false;
            }
            rows_.push_back(std::move(row));
            marks_.push_back(0);
            return true;
        });
    } catch (const std::bad_alloc&) {
        // The rows read so far stay, as after any error that ends an import.
        importError_ = file.filename().string() + ": bellek yetersiz; içe aktarma " +
                       std::to_string(rows_.size()) + ". satırda durdu.";
        ok = false;
    }
    // Runs after a failure as well, since the suspension must end and the position must fit the
    // rows that were added.
    importEnding();
    return ok;
}

std::string ArrayServer::importValue(std::string_view text, std::size_t n, ArrayRow& row) const {
    const DbfField& f = structure_[n - 1];
    row[n - 1] = string2Usual(text, n);
    if (f.type != 'N') return {};
    // A number that is no number (nan, inf), out of range or too wide for its field would be written
    // back as stars and read again as 0: refused here, where the line can still be named.
    const auto t = trimBlanks(text);
    const char* first = t.data();
    if (!t.empty() && *first == '+') ++first;
    double number = 0;
    const auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), number);
    const bool read = ec == std::errc{} && ptr != first;
    const bool fits = validate(n, row[n - 1]);
    // Text that is no number at all, blanks included, passes and stays 0. Refused are a number
    // beyond the range of double such as 1e999, nan and inf, and one too wide, such as 12345 in a
    // field of width 4.
    if ((ec != std::errc::invalid_argument && !read) || (read && (!std::isfinite(number) || !fits)))
        return "\"" + f.name + "\" alanındaki \"" + std::string(t) + "\" sayısı alana (" +
               std::to_string(f.width) + "," + std::to_string(f.decimals) + ") sığmıyor";
    return {};
}

bool ArrayServer::appendSdf(const std::filesystem::path& file) {
    return importText(file, [this](std::string_view whole, ArrayRow& row) {
        std::string line(whole);
        // Quotes are removed before the cutting, so they take no place in the columns.
        std::erase(line, '"');
        std::string_view rest = line;
        for (std::size_t i = 1; i <= structure_.size(); ++i) {
            // With fields of width 5, a date and a logical, "Ali  20240305T" is cut into 5, 8 and
            // 1 characters. The rest then advances by the piece's length in bytes, which can
            // exceed its count of characters.
            const std::string piece = utf8Left(rest, sdfWidth(structure_[i - 1]));
            if (std::string problem = importValue(trimBlanks(piece), i, row); !problem.empty())
                return problem;
            rest.remove_prefix(piece.size());
            // A line may end early; the fields it does not reach keep the values of the empty row.
            if (isBlank(rest)) break;
        }
        return std::string();
    });
}

bool ArrayServer::appendDelimited(const std::filesystem::path& file, std::string_view delimiter) {
    // An empty delimiter would keep splitDelimited from moving forward, so a comma takes its
    // place.
    if (delimiter.empty()) delimiter = ",";
    return importText(file, [this, delimiter](std::string_view line, ArrayRow& row) {
        const auto texts = splitDelimited(line, delimiter);
        // Too many fields are an error, while a shorter line leaves its last fields empty.
        if (texts.size() > structure_.size())
            return std::to_string(texts.size()) + " alan var, tabloda " + std::to_string(structure_.size()) +
                   " alan var";
        for (std::size_t i = 1; i <= texts.size(); ++i)
            if (std::string problem = importValue(texts[i - 1], i, row); !problem.empty()) return problem;
        return std::string();
    });
}

bool ArrayServer::appendDb(const std::filesystem::path& table) {
    DbfTable source;
    if (!source.open(table, DbShare::Shared, DbAccess::ReadOnly)) return false;
    const bool ok = appendDb(source);
    source.close();
    return ok;
}

bool ArrayServer::appendDb(DbfTable& source) {
    if (!source.isOpen()) return false;
    // Stored first, because importEnding moves the position to the last row and makes that one
    // live.
    commit();
    notify(ArrayNotice::IntentionQuery);
    suspendNotification();
    std::vector<std::size_t> from;
    // Fields are matched by name once, before the loop; 0 marks a field the source lacks, which
    // keeps a default-made value. The source's own position is moved to its end.
    for (const auto& f : structure_) from.push_back(source.fieldPos(f.name));
    source.goTop();
    while (!source.eof()) {
        ArrayRow row(structure_.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            if (from[i] != 0) row[i] = source.fieldGet(from[i]);
        rows_.push_back(std::move(row));
        marks_.push_back(0);
        source.skip(1);
    }
    importEnding();
    return true;
}

template <typename Work>
bool ArrayServer::asOneChange(Work&& work) {
    notify(ArrayNotice::IntentionQuery);
    suspendNotification();
    // Notices raised by the work are dropped. The closing ContentsChanged goes out even when the
    // work has failed.
    const bool ok = work();
    resetNotification();
    notify(ArrayNotice::ContentsChanged);
    return ok;
}

// Without a delimiter the fields are written at fixed width with nothing between them. All rows go
// out, including those marked deleted or hidden by the filter.
bool ArrayServer::writeText(const std::filesystem::path& file, const std::string* delimiter) {
    commit();
    ReplacementFile out(file);
    if (!out.created()) return false;
    return asOneChange([&] {
        std::string line;
        for (const auto& row : rows_) {
            line.clear();
            for (std::size_t j = 1; j <= structure_.size(); ++j) {
                const std::string text = usual2String(j <= row.size() ? row[j - 1] : DbfValue{}, j);
                line += delimiter ? quoteIfNeeded(text, *delimiter) : text;
                if (delimiter && j < structure_.size()) line += *delimiter;
            }
            line += "\r\n";
            // Leaving early skips out.commit(), and only that call puts the new text in the
            // target's place.
            if (!out.write(line)) return false;
        }
        return out.commit();
    });
}

bool ArrayServer::copySdf(const std::filesystem::path& file) {
    return writeText(file, nullptr);
}

bool ArrayServer::copyDelimited(const std::filesystem::path& file, std::string_view delimiter) {
    // "|" stays an ordinary character: a comma-delimited file is read back with a comma.
    const std::string d(delimiter.empty() ? std::string_view(",") : delimiter);
    // The address tells writeText to write delimited text; a null one means fixed width.
    return writeText(file, &d);
}

bool ArrayServer::copyRows(DbfTable& target) {
    return asOneChange([&] {
        std::vector<std::size_t> to;
        for (const auto& f : structure_) to.push_back(target.fieldPos(f.name));
        for (const auto& row : rows_) {
            if (!target.append()) return false;
            for (std::size_t j = 0; j < to.size() && j < row.size(); ++j) {
                // Fields that the target lacks and values without content are passed over, so the
                // target keeps what its append put there.
                if (to[j] == 0 || std::holds_alternative<std::monostate>(row[j])) continue;
                // The first refusal ends the copy. Rows appended until then are not taken back
                // here; the caller that works on a temporary copy simply does not put it in place.
                if (!target.fieldPut(to[j], row[j])) return false;
            }
        }
        return target.commit();
    });
}

bool ArrayServer::copyDb(DbfTable& target) {
    if (!target.isOpen()) return false;
    commit();
    return copyRows(target);
}

bool ArrayServer::copyDb(const std::filesystem::path& table) {
    // A table with a memo field is refused before any file is touched.
    for (const auto& f : structure_)
        if (f.type == 'M') return false;
    commit();
    // The rows go into a copy of the table (or a new one), renamed over it only when all went well.
    DbfTable held;
    const bool exists = std::filesystem::exists(table);
    // Opened exclusively and held until the function returns, so the table is still held when its
    // extended copy takes its place.
    if (exists && !held.open(table, DbShare::Exclusive)) return false;
    ReplacementFile replacement(table);
    if (!replacement.created()) return false;
    if (exists ? !replacement.copyFrom(table) : !DbfTable::createIn(replacement, structure_)) return false;
    DbfTable target;
    if (!target.open(replacement.tempPath(), DbShare::Exclusive)) return false;
    const bool ok = copyRows(target);
    // Closed before the replacement is committed, so the finished file is no longer in use when it
    // is renamed. After a failed copy the commit is not reached and the existing table stays as it
    // was.
    target.close();
    return ok && replacement.commit();
}

}  // namespace navo
