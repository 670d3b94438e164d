/*
 * Turns a filter text into a callable that tests one row at a time. Parser reads the text once
 * into a tree of Node objects, with field names resolved to column indexes and literals converted
 * to their field's kind; compileArrayFilter wraps the root of that tree in a lambda. Testing a row
 * only walks the tree, so neither the text nor the field list has to outlive the compile. A part
 * that cannot be read becomes a null node, which travels up and ends as an empty result.
 */
#include "core/db/array_filter.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <string>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"

namespace navo {

// Between kinds the variant's index decides, so a column of mixed values still sorts into groups
// of one kind. The branches below may therefore read b as the same kind as a.
int compareValues(const DbfValue& a, const DbfValue& b) {
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* s = std::get_if<std::string>(&a)) {
        const int c = s->compare(std::get<std::string>(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (const auto* d = std::get_if<double>(&a)) {
        const double e = std::get<double>(b);
        return *d < e ? -1 : (*d > e ? 1 : 0);
    }
    if (const auto* l = std::get_if<bool>(&a))
        return static_cast<int>(*l) - static_cast<int>(std::get<bool>(b));
    if (const auto* d = std::get_if<DbfDate>(&a)) {
        const auto& e = std::get<DbfDate>(b);
        // One number per date makes a single comparison enough: 5 March 2024 becomes 20240305,
        // above 20231231 for the last day of 2023.
        const long x = d->year * 10000L + d->month * 100L + d->day;
        const long y = e.year * 10000L + e.month * 100L + e.day;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return 0;
}

bool looselyEqual(const DbfValue& value, const DbfValue& key, bool exact) {
    if (value.index() != key.index()) return false;
    if (const auto* k = std::get_if<std::string>(&key)) {
        const auto& v = std::get<std::string>(value);
        if (exact) return trimRightBlanks(v) == trimRightBlanks(*k);
        // The key may be shorter than the value but not longer: "Ankara" equals the key "Ank",
        // while "Ank" does not equal "Ankara". An empty key matches every text, and blanks at the
        // key's end count.
        return std::string_view(v).substr(0, k->size()) == *k;
    }
    return compareValues(value, key) == 0;
}

namespace {

using Row = std::vector<DbfValue>;

// Evaluation is const and depends on the row alone, which lets copies of one filter share a tree.
struct Node {
    virtual ~Node() = default;
    virtual bool eval(const Row& row) const = 0;
};

enum class Op { Eq, ExactEq, Ne, Lt, Le, Gt, Ge };

// A field tested against a literal. The exact setting is stored at compile time, so a filter keeps
// the setting it was compiled with.
struct Comparison : Node {
    std::size_t field;
    Op op;
    DbfValue literal;
    bool exact;
    Comparison(std::size_t f, Op o, DbfValue l, bool e) : field(f), op(o), literal(std::move(l)), exact(e) {}
    bool eval(const Row& row) const override {
        if (field >= row.size()) return false;
        const DbfValue& v = row[field];
        // A value of another kind fails under each operator, != included. Only a surrounding .NOT.
        // turns that answer into a match.
        if (v.index() != literal.index()) return false;
        switch (op) {
            case Op::Eq:
                return looselyEqual(v, literal, exact);
            case Op::ExactEq:
                // The double sign compares the whole text, trailing blanks included, whatever
                // exact says.
                return compareValues(v, literal) == 0;
            case Op::Ne:
                return !looselyEqual(v, literal, exact);
            case Op::Lt:
                // The ordering operators compare whole texts, not prefixes: without exact,
                // "Ankara" satisfies both = "Ank" and > "Ank".
                return compareValues(v, literal) < 0;
            case Op::Le:
                return compareValues(v, literal) <= 0;
            case Op::Gt:
                return compareValues(v, literal) > 0;
            case Op::Ge:
                return compareValues(v, literal) >= 0;
        }
        return false;
    }
};

struct LogicalField : Node {
    std::size_t field;
    explicit LogicalField(std::size_t f) : field(f) {}
    bool eval(const Row& row) const override {
        // A row too short for the field, or a value that is not logical, counts as false rather
        // than as an error.
        return field < row.size() && std::holds_alternative<bool>(row[field]) && std::get<bool>(row[field]);
    }
};

struct Not : Node {
    std::unique_ptr<Node> inner;
    explicit Not(std::unique_ptr<Node> i) : inner(std::move(i)) {}
    bool eval(const Row& row) const override { return !inner->eval(row); }
};

struct Binary : Node {
    bool isAnd;
    std::unique_ptr<Node> left, right;
    Binary(bool a, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
        : isAnd(a), left(std::move(l)), right(std::move(r)) {}
    bool eval(const Row& row) const override {
        // The right side is evaluated only when the left one has not settled the answer.
        return isAnd ? (left->eval(row) && right->eval(row)) : (left->eval(row) || right->eval(row));
    }
};

std::string upperAscii(std::string_view s) {
    return asciiUpper(s);
}

// A recursive-descent reader: or := and {.OR. and}; and := unary {.AND. unary};
// unary := .NOT. unary | ( or ) | condition.
class Parser {
  public:
    Parser(std::string_view text, const std::vector<DbfField>& fields, bool exact)
        : text_(text), fields_(fields), exact_(exact) {}

    std::unique_ptr<Node> parse() {
        auto node = parseOr();
        skipBlanks();
        // Text left over after a complete expression, such as a second condition without a joining
        // word, makes the whole filter invalid.
        if (!node || pos_ != text_.size()) return nullptr;
        return node;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool takeWord(std::string_view word) {
        skipBlanks();
        // The word must be given in capitals, since only the text's side is raised; ".and." and
        // ".AND." then both match. On failure just the blanks are consumed, so another word can be
        // tried at the same place.
        if (upperAscii(text_.substr(pos_, word.size())) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The nesting of the two chains gives .AND. the tighter bind: A .OR. B .AND. C reads as A .OR.
    // (B .AND. C).
    std::unique_ptr<Node> parseOr() { return parseChain(".OR.", false, &Parser::parseAnd); }
    std::unique_ptr<Node> parseAnd() { return parseChain(".AND.", true, &Parser::parseUnary); }
    // Operands read by `operand`, joined left to right by `word` (".AND." when `isAnd`, else ".OR.").
    std::unique_ptr<Node> parseChain(std::string_view word, bool isAnd,
                                     std::unique_ptr<Node> (Parser::*operand)()) {
        auto left = (this->*operand)();
        while (left && takeWord(word)) {
            auto right = (this->*operand)();
            if (!right) return nullptr;
            // The tree so far becomes the left operand of the next join, so A .OR. B .OR. C grows
            // as (A .OR. B) .OR. C.
            left = std::make_unique<Binary>(isAnd, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<Node> parseUnary() {
        if (takeWord(".NOT.") || take('!')) {
            // The negation takes the next unary only: .NOT. A .AND. B means (.NOT. A) .AND. B, and
            // a group needs parentheses.
            auto inner = parseUnary();
            return inner ? std::make_unique<Not>(std::move(inner)) : nullptr;
        }
        if (take('(')) {
            auto inner = parseOr();
            if (!inner || !take(')')) return nullptr;
            return inner;
        }
        return parseCondition();
    }

    std::unique_ptr<Node> parseCondition() {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (asciiIsAlnum(text_[pos_]) || text_[pos_] == '_')) ++pos_;
        if (pos_ == start) return nullptr;
        const std::string name = upperAscii(text_.substr(start, pos_ - start));
        // The field count serves as "not found", since no valid index can reach it. With repeated
        // names the first field wins.
        std::size_t field = fields_.size();
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (upperAscii(fields_[i].name) == name) {
                field = i;
                break;
            }
        if (field == fields_.size()) return nullptr;
        const auto op = readOp();
        if (!op) {
            // Without an operator the condition is complete only for a logical field; for other
            // types a bare name is an error.
            if (fields_[field].type == 'L') return std::make_unique<LogicalField>(field);
            return nullptr;
        }
        auto literal = readLiteral(fields_[field].type);
        if (!literal) return nullptr;
        return std::make_unique<Comparison>(field, *op, std::move(*literal), exact_);
    }

    std::optional<Op> readOp() {
        skipBlanks();
        const std::string_view rest = text_.substr(pos_);
        // The two-character signs must stand before their one-character beginnings. With "<"
        // first, "<=5" would be read as "<" and leave "=5", which is no literal.
        static const std::pair<std::string_view, Op> ops[] = {
            {"==", Op::ExactEq}, {"!=", Op::Ne}, {"<>", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
            {"=", Op::Eq},       {"<", Op::Lt},  {">", Op::Gt},  {"#", Op::Ne}};
        for (const auto& [text, op] : ops)
            if (rest.substr(0, text.size()) == text) {
                pos_ += text.size();
                return op;
            }
        return std::nullopt;
    }

    std::optional<DbfValue> readLiteral(char type) {
        skipBlanks();
        if (pos_ >= text_.size()) return std::nullopt;
        const char c = text_[pos_];
        if (c == '"' || c == '\'') {
            // The text ends at the same kind of quote that opened it, and there is no escape: an
            // apostrophe can stand inside double quotes and the other way round.
            const auto end = text_.find(c, pos_ + 1);
            if (end == std::string_view::npos) return std::nullopt;
            const std::string_view body = text_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            if (type == 'C' || type == 'M') return DbfValue{std::string(body)};
            if (type == 'D') {
                // A date literal is eight digits in quotes: "20240305" splits into 2024, 03 and
                // 05, and each part must be read to its end.
                if (body.size() != 8) return std::nullopt;
                int y = 0, m = 0, d = 0;
                if (std::from_chars(body.data(), body.data() + 4, y).ptr != body.data() + 4 ||
                    std::from_chars(body.data() + 4, body.data() + 6, m).ptr != body.data() + 6 ||
                    std::from_chars(body.data() + 6, body.data() + 8, d).ptr != body.data() + 8)
                    return std::nullopt;
                return DbfValue{DbfDate{y, static_cast<unsigned>(m), static_cast<unsigned>(d)}};
            }
            return std::nullopt;
        }
        if (type == 'L') {
            if (takeWord(".T.")) return DbfValue{true};
            if (takeWord(".F.")) return DbfValue{false};
            return std::nullopt;
        }
        if (type != 'N') return std::nullopt;
        double number = 0;
        const char* first = text_.data() + pos_;
        // Reading stops at the first character that cannot belong to the number, and the parser
        // goes on from there. A leading minus is accepted, a leading plus is not.
        const auto [ptr, ec] = std::from_chars(first, text_.data() + text_.size(), number);
        if (ec != std::errc{} || ptr == first) return std::nullopt;
        pos_ += static_cast<std::size_t>(ptr - first);
        return DbfValue{number};
    }

    std::string_view text_;
    const std::vector<DbfField>& fields_;
    bool exact_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::function<bool(const std::vector<DbfValue>& row)>> compileArrayFilter(
    std::string_view text, const std::vector<DbfField>& fields, bool exact) {
    std::shared_ptr<Node> root = Parser(text, fields, exact).parse();
    if (!root) return std::nullopt;
    // std::function needs a copyable callable, so the tree is held by a shared pointer: copies of
    // the filter point to one tree, freed with the last of them.
    return [root](const std::vector<DbfValue>& row) { return root->eval(row); };
}

}  // namespace navo
