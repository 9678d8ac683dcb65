/*
 * Compiles filter and aggregate text into a tree of nodes and evaluates that tree against one row
 * at a time. Expression::compile peels off an outer aggregate name, then a recursive descent
 * Parser builds the nodes, turning field names into indexes on the way. Evaluation walks the tree
 * with eval, which fetches field values through the caller's callback and so needs neither the
 * text nor the names again. Logic is two-valued: a comparison with a null operand is false, while
 * arithmetic on a null stays null.
 */
#include "platform/db/expression.h"

#include "platform/db/error.h"
#include "platform/db/win1252.h"

#include <QDate>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace zx::db {

// One tree node. Unary kinds use only a, binary kinds a and b, AND and OR only terms. A node left
// at its defaults is the NULL literal, which parsePrimary relies on.
struct Expression::Node {
    enum class Kind { Literal, Field, Neg, Not, Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge, And, Or,
                      IsNull, IsNotNull, Like };
    Kind kind = Kind::Literal;
    Value literal;
    int field = -1;
    int height = 1;    // levels below and including this node: bounds every walk of the tree
    // -1 means no ESCAPE clause; otherwise the byte value, 0 to 255.
    int escape = -1;   // LIKE ... ESCAPE 'c'
    std::unique_ptr<Node> a, b;
    std::vector<std::unique_ptr<Node>> terms;  // AND and OR: every operand, in order
};

namespace {

using Node = Expression::Node;
using Kind = Node::Kind;

// Filters are typed by users and built by windows from lists; a deep one would exhaust the stack
// of the recursive parser and evaluator, so depth and length have a bound. Long runs of AND and
// OR are flat and cost no depth.
constexpr int kMaxDepth = 200;
constexpr std::size_t kMaxLength = 1 << 20;

// Keeps a view of the text and a reference to the resolver, so both must outlive the parser. After
// a failure it is abandoned, not resumed.
class Parser {
public:
    Parser(std::string_view text, const std::function<int(std::string_view)>& resolve)
        : s_(text), resolve_(resolve) {
        if (text.size() > kMaxLength) {
            throw Error("Invalid expression (longer than " + std::to_string(kMaxLength) +
                        " characters)");
        }
    }

    // The height check also limits operator runs that the parser reads in a loop: a sum of 200
    // plain fields builds a left-leaning tree of height 200 and passes, one of 201 fails.
    std::unique_ptr<Node> make(Kind k, std::unique_ptr<Node> a = {}, std::unique_ptr<Node> b = {}) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->height = 1 + std::max(a ? a->height : 0, b ? b->height : 0);
        if (n->height > kMaxDepth) {
            fail("nested too deeply");
        }
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // Counts the parser's own nesting (parentheses, NOT, unary minus), which adds no node.
    struct Nesting {
        // parseOr takes one level for the whole expression, so 199 nested parentheses reach the
        // limit of 200 and one more fails. The destructor gives the level back, so parentheses
        // side by side do not add up.
        explicit Nesting(Parser& p) : p_(p) {
            if (++p_.nesting_ > kMaxDepth) {
                p_.fail("nested too deeply");
            }
        }
        ~Nesting() { --p_.nesting_; }
        Parser& p_;
    };

    // Text left over after a complete expression is an error: in "A = 1 B" the parser stops before
    // B.
    std::unique_ptr<Node> parseAll() {
        auto n = parseOr();
        skip();
        if (pos_ != s_.size()) {
            fail("unexpected text");
        }
        return n;
    }

    // Returns the next word in upper case and moves past blanks only, so callers can test for a
    // keyword and leave it in place. Taking the whole word keeps a name such as ORDER from being
    // read as OR. The result is empty when a symbol or the end comes next.
    std::string peekWord() {
        skip();
        std::size_t e = pos_;
        while (e < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[e])) || s_[e] == '_')) {
            ++e;
        }
        std::string w(s_.substr(pos_, e - pos_));
        for (char& c : w) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return w;
    }
    // Call it only with the word peekWord just returned: it advances by the length without
    // comparing the text again.
    void consumeWord(const std::string& w) {
        skip();
        pos_ += w.size();
    }
    // Matches a bare prefix with no check of what follows, which suits symbols; keywords need
    // peekWord.
    bool eat(std::string_view tok) {
        skip();
        if (s_.substr(pos_, tok.size()) == tok) {
            pos_ += tok.size();
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const char* what) {
        // The text may be a megabyte long; its start is enough to recognise it.
        const std::string shown = s_.size() > 200 ? std::string(s_.substr(0, 200)) + "..."
                                                  : std::string(s_);
        throw Error("Invalid expression (" + std::string(what) + "): " + shown);
    }
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
            ++pos_;
        }
    }

    // Lowest rung of the precedence ladder: OR, AND, NOT, comparison, sum, product, unary minus,
    // primary. Parentheses re-enter here, so this guard is what counts them.
    std::unique_ptr<Node> parseOr() {
        Nesting guard(*this);
        return parseChain(Kind::Or, "OR", [this] { return parseAnd(); });
    }
    std::unique_ptr<Node> parseAnd() {
        return parseChain(Kind::And, "AND", [this] { return parseNot(); });
    }
    // A lone operand is returned as it is, without a wrapper node. "A = 1 OR B = 2 OR C = 3"
    // becomes one node with three terms and height 3, since each comparison has height 2; more
    // terms at the same level leave the height unchanged.
    template <typename Operand>
    std::unique_ptr<Node> parseChain(Kind kind, const char* word, Operand operand) {
        auto first = operand();
        if (peekWord() != word) {
            return first;
        }
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->height = first->height + 1;
        n->terms.push_back(std::move(first));
        while (peekWord() == word) {
            consumeWord(word);
            n->terms.push_back(operand());
            n->height = std::max(n->height, n->terms.back()->height + 1);
        }
        return n;
    }
    // NOT binds more loosely than a comparison, so "NOT A = 1" negates the whole of "A = 1".
    std::unique_ptr<Node> parseNot() {
        if (peekWord() == "NOT") {
            Nesting guard(*this);
            consumeWord("NOT");
            return make(Kind::Not, parseNot());
        }
        return parseComparison();
    }
    // Reads at most one comparison. In "A < B < C" the second "<" stays unread and parseAll
    // rejects it.
    std::unique_ptr<Node> parseComparison() {
        auto n = parseSum();
        if (peekWord() == "IS") {
            consumeWord("IS");
            bool negate = false;
            if (peekWord() == "NOT") {
                consumeWord("NOT");
                negate = true;
            }
            if (peekWord() != "NULL") {
                fail("NULL expected");
            }
            consumeWord("NULL");
            return make(negate ? Kind::IsNotNull : Kind::IsNull, std::move(n));
        }
        if (peekWord() == "LIKE") {
            consumeWord("LIKE");
            auto like = make(Kind::Like, std::move(n), parseSum());
            if (peekWord() == "ESCAPE") {
                consumeWord("ESCAPE");
                auto e = parsePrimary();
                const auto text = e->literal.textView();
                if (e->kind != Kind::Literal || text.size() != 1) {
                    fail("one character expected after ESCAPE");
                }
                // Stored unsigned so that a byte above 127 does not turn negative and get mistaken
                // for the -1 of "no escape".
                like->escape = static_cast<unsigned char>(text[0]);
            }
            return like;
        }
        // Two-character operators come first because eat matches prefixes: with "<" tried before
        // "<=", "A <= 5" would leave "= 5" and fail for want of an operand.
        static const struct {
            const char* tok;
            Kind kind;
        } ops[] = {{"<>", Kind::Ne}, {"<=", Kind::Le}, {">=", Kind::Ge}, {"=", Kind::Eq},
                   {"<", Kind::Lt},  {">", Kind::Gt}};
        for (const auto& op : ops) {
            if (eat(op.tok)) {
                return make(op.kind, std::move(n), parseSum());
            }
        }
        return n;
    }
    // The loop makes operators of equal rank group from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
    std::unique_ptr<Node> parseSum() {
        auto n = parseProduct();
        for (;;) {
            if (eat("+")) {
                // n is moved into one argument while the other is parsed; either order of
                // evaluation works because parseProduct does not touch n.
                n = make(Kind::Add, std::move(n), parseProduct());
            } else if (eat("-")) {
                n = make(Kind::Sub, std::move(n), parseProduct());
            } else {
                return n;
            }
        }
    }
    std::unique_ptr<Node> parseProduct() {
        auto n = parseUnary();
        for (;;) {
            if (eat("*")) {
                n = make(Kind::Mul, std::move(n), parseUnary());
            } else if (eat("/")) {
                n = make(Kind::Div, std::move(n), parseUnary());
            } else {
                return n;
            }
        }
    }
    // The sign binds tighter than "*" and "/", so -2 * 3 is (-2) * 3. Each further minus recurses,
    // hence the guard.
    std::unique_ptr<Node> parseUnary() {
        if (eat("-")) {
            Nesting guard(*this);
            return make(Kind::Neg, parseUnary());
        }
        return parsePrimary();
    }
    std::unique_ptr<Node> parsePrimary() {
        skip();
        if (pos_ >= s_.size()) {
            fail("operand expected");
        }
        if (eat("(")) {
            auto n = parseOr();
            if (!eat(")")) {
                fail("')' expected");
            }
            return n;
        }
        const char c = s_[pos_];
        if (c == '\'') {
            std::string text;
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size()) {
                    fail("unterminated text");
                }
                if (s_[pos_] == '\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' yields it's.
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                        text.push_back('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text.push_back(s_[pos_++]);
            }
            auto n = make(Kind::Literal);
            n->literal = Value::bytes(text);
            return n;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            auto n = make(Kind::Literal);
            n->literal = parseNumber();
            return n;
        }
        std::string name;
        // Quoted or bracketed names may hold blanks and symbols; they run to the first closing
        // character, which cannot be escaped.
        if (c == '"' || c == '[') {
            const char close = c == '"' ? '"' : ']';
            const auto e = s_.find(close, pos_ + 1);
            if (e == std::string_view::npos) {
                fail("unterminated name");
            }
            name = std::string(s_.substr(pos_ + 1, e - pos_ - 1));
            pos_ = e + 1;
        } else {
            std::size_t e = pos_;
            while (e < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[e])) || s_[e] == '_' || s_[e] == '$')) {
                ++e;
            }
            if (e == pos_) {
                fail("operand expected");
            }
            name = std::string(s_.substr(pos_, e - pos_));
            pos_ = e;
        }
        std::string upper = name;
        for (char& ch : upper) {
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        if (upper == "NULL") {
            return make(Kind::Literal);
        }
        // The resolver gets the name as typed, not the upper-case copy, so ignoring case is its
        // own affair.
        const int index = resolve_(name);
        if (index < 0) {
            throw Error("Field not found in expression: " + name);
        }
        auto n = make(Kind::Field);
        n->field = index;
        return n;
    }

    // Digits with at most one decimal point; the value must fit 64 bits exactly.
    Value parseNumber() {
        const auto digitsFrom = [this](std::size_t p) {
            while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) {
                ++p;
            }
            return p;
        };
        // The point is dropped and remembered as a negative scale: "12.50" gives digits "1250" and
        // scale -2, ".5" gives "5" and -1, and "5." gives "5" and 0, a plain integer.
        const std::size_t start = pos_;
        std::size_t e = digitsFrom(pos_);
        std::string digits(s_.substr(start, e - start));
        int scale = 0;
        if (e < s_.size() && s_[e] == '.') {
            const std::size_t f = digitsFrom(e + 1);
            digits += s_.substr(e + 1, f - e - 1);
            scale = -static_cast<int>(f - e - 1);
            e = f;
        }
        // Rejects a lone ".", a second point as in "1.2.3", and a number running into a word as in
        // "12abc", which would otherwise split into two tokens.
        if (digits.empty() ||
            (e < s_.size() && (s_[e] == '.' || std::isalpha(static_cast<unsigned char>(s_[e])) ||
                               s_[e] == '_'))) {
            fail("malformed number");
        }
        std::int64_t unscaled = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), unscaled);
        // At most 18 decimals are accepted, and trailing zeros count towards them.
        if (r.ec != std::errc() || scale < -18) {
            fail("number out of range");
        }
        pos_ = e;
        return scale == 0 ? Value(unscaled) : Value::decimal(unscaled, scale);
    }

    // Never passes the end of s_; substr would throw std::out_of_range if it did.
    std::size_t pos_ = 0;

private:
    int nesting_ = 0;
    std::string_view s_;
    const std::function<int(std::string_view)>& resolve_;
};

bool isNumber(const Value& v) {
    const auto t = v.type();
    return t == Value::Type::Integer || t == Value::Type::Double || t == Value::Type::Boolean;
}

bool isTemporal(const Value& v) {
    const auto t = v.type();
    return t == Value::Type::Date || t == Value::Type::Timestamp || t == Value::Type::Time;
}

// Text compared with a date is read as a date ('dd/mm/yyyy' or ISO).
int compare(const Value& a, const Value& b) {
    // One numeric side is enough to compare as numbers, so text against a number is read as a
    // number. This test comes before the one for dates and wins when a number meets a date.
    if (isNumber(a) || isNumber(b)) {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isTemporal(a) || isTemporal(b)) {
        // A bare time is placed on a fixed day, so two times compare by time of day alone.
        const QDateTime x = a.type() == Value::Type::Time ? QDateTime(QDate(2000, 1, 1), a.asTime()) : a.asDateTime();
        const QDateTime y = b.type() == Value::Type::Time ? QDateTime(QDate(2000, 1, 1), b.asTime()) : b.asDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto x = a.textView();
    const auto y = b.textView();
    // Plain character order, in which case matters: 'Z' sorts before 'a'.
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// '%' any run, '_' one character; the escape character makes the next one literal.
bool like(std::string_view text, std::string_view pattern, int escape) {
    // Escapes are settled first, so the matching loop can tell a literal '%' from a wildcard. With
    // ESCAPE '!', the pattern 5!% matches only the text 5%.
    enum class T : char { Char, One, Any };
    std::vector<std::pair<T, char>> p;
    p.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (escape >= 0 && static_cast<unsigned char>(c) == escape) {
            if (++i == pattern.size()) {
                throw Error("Invalid LIKE pattern (escape character at its end): " +
                            std::string(pattern));
            }
            p.emplace_back(T::Char, pattern[i]);
        } else {
            p.emplace_back(c == '%' ? T::Any : c == '_' ? T::One : T::Char, c);
        }
    }
    // On a mismatch the latest '%' takes one more character and matching resumes after it; earlier
    // ones need no revisiting. For "abcbd" against "a%bd", '%' is first tried empty, "b" matches,
    // "c" fails against "d", and the retries let '%' grow to "bc" before "bd" matches.
    std::size_t t = 0, k = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (k < p.size() && (p[k].first == T::One || (p[k].first == T::Char && p[k].second == text[t]))) {
            ++t;
            ++k;
        } else if (k < p.size() && p[k].first == T::Any) {
            star = k++;
            mark = t;
        } else if (star != std::string_view::npos) {
            k = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Only '%' tokens may remain once the text is used up, so "a%" matches "a" but "a_" does not.
    while (k < p.size() && p[k].first == T::Any) {
        ++k;
    }
    return k == p.size();
}

Value number(double d) {
    return Value(d);
}

Value eval(const Node& n, const std::function<const Value&(int)>& field) {
    switch (n.kind) {
        case Kind::Literal: return n.literal;
        case Kind::Field: return field(n.field);
        case Kind::Neg: {
            const Value v = eval(*n.a, field);
            return v.isNull() ? Value() : number(-v.asDouble());
        }
        // A comparison with a null operand is plain false, so its negation is true: NOT (A = 5)
        // keeps rows where A is null.
        case Kind::Not: return Value(!eval(*n.a, field).asBoolean());
        case Kind::Add:
        case Kind::Sub:
        case Kind::Mul:
        case Kind::Div: {
            const Value x = eval(*n.a, field);
            const Value y = eval(*n.b, field);
            if (x.isNull() || y.isNull()) {
                return {};
            }
            // Arithmetic is done in double even when both operands are integers.
            const double a = x.asDouble();
            const double b = y.asDouble();
            switch (n.kind) {
                case Kind::Add: return number(a + b);
                case Kind::Sub: return number(a - b);
                case Kind::Mul: return number(a * b);
                // Division by zero gives null, not infinity, and a comparison built on it is then
                // false.
                default: return b == 0 ? Value() : number(a / b);
            }
        }
        case Kind::And:
        case Kind::Or: {
            // The value that decides the chain: true for OR, false for AND. The first term to
            // yield it ends the walk and later terms are not evaluated; if none does, the result
            // is the opposite.
            const bool stopOn = n.kind == Kind::Or;
            for (const auto& t : n.terms) {
                if (eval(*t, field).asBoolean() == stopOn) {
                    return Value(stopOn);
                }
            }
            return Value(!stopOn);
        }
        case Kind::IsNull: return Value(eval(*n.a, field).isNull());
        case Kind::IsNotNull: return Value(!eval(*n.a, field).isNull());
        case Kind::Like: {
            const Value x = eval(*n.a, field);
            const Value y = eval(*n.b, field);
            return Value(!x.isNull() && !y.isNull() && like(x.asBytes(), y.asBytes(), n.escape));
        }
        // The six comparisons share this branch, and its inner default is >=. A new Kind without a
        // case of its own would land here and be evaluated as >=.
        default: {
            const Value x = eval(*n.a, field);
            const Value y = eval(*n.b, field);
            if (x.isNull() || y.isNull()) {
                return Value(false);
            }
            const int c = compare(x, y);
            switch (n.kind) {
                case Kind::Eq: return Value(c == 0);
                case Kind::Ne: return Value(c != 0);
                case Kind::Lt: return Value(c < 0);
                case Kind::Le: return Value(c <= 0);
                case Kind::Gt: return Value(c > 0);
                default: return Value(c >= 0);
            }
        }
    }
}

}  // namespace

// These are defaulted here and not in the header because unique_ptr can destroy a Node only where
// the type is complete.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::compile(std::string_view text,
                               const std::function<int(std::string_view)>& resolve) {
    Expression e;
    Parser p(text, resolve);
    static const struct {
        const char* name;
        Aggregate kind;
    } aggregates[] = {{"SUM", Aggregate::Sum}, {"MAX", Aggregate::Max}, {"MIN", Aggregate::Min},
                      {"COUNT", Aggregate::Count}, {"AVG", Aggregate::Avg}};
    // A leading aggregate name must be followed by "(", so a field called SUM has to be written
    // "SUM" in double quotes or in brackets when it comes first; peekWord then returns an empty
    // word.
    const std::string first = p.peekWord();
    for (const auto& a : aggregates) {
        if (first == a.name) {
            p.consumeWord(first);
            if (!p.eat("(")) {
                p.fail("'(' expected");
            }
            e.aggregate_ = a.kind;
            // COUNT(*) is stored as the literal 1, a non-null value for every row. The star has to
            // be taken here, since parseOr would reject it as a missing operand.
            if (a.kind == Aggregate::Count && p.eat("*")) {
                auto one = p.make(Kind::Literal);
                one->literal = Value(1);
                e.root_ = std::move(one);
            } else {
                e.root_ = p.parseOr();
            }
            if (!p.eat(")")) {
                p.fail("')' expected");
            }
            p.skip();
            return e;
        }
    }
    e.root_ = p.parseAll();
    return e;
}

// An expression that was never compiled has no root and yields null. For an aggregate this gives
// the argument's value for one row; accumulating over rows is left to the caller, guided by
// aggregate().
Value Expression::evaluate(const std::function<const Value&(int)>& field) const {
    return root_ ? eval(*root_, field) : Value();
}

bool Expression::test(const std::function<const Value&(int)>& field) const {
    return evaluate(field).asBoolean();
}

}  // namespace zx::db
