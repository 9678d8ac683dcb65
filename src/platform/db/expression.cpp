#include "platform/db/expression.h"

#include "platform/db/error.h"
#include "platform/db/win1252.h"

#include <QDate>

#include <cctype>
#include <cmath>
#include <vector>

namespace zx::db {

struct Expression::Node {
    enum class Kind { Literal, Field, Neg, Not, Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge, And, Or,
                      IsNull, IsNotNull, Like };
    Kind kind = Kind::Literal;
    Value literal;
    int field = -1;
    std::unique_ptr<Node> a, b;
};

namespace {

using Node = Expression::Node;
using Kind = Node::Kind;

std::unique_ptr<Node> make(Kind k, std::unique_ptr<Node> a = {}, std::unique_ptr<Node> b = {}) {
    auto n = std::make_unique<Node>();
    n->kind = k;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
}

class Parser {
public:
    Parser(std::string_view text, const std::function<int(std::string_view)>& resolve)
        : s_(text), resolve_(resolve) {}

    std::unique_ptr<Node> parseAll() {
        auto n = parseOr();
        skip();
        if (pos_ != s_.size()) {
            fail("unexpected text");
        }
        return n;
    }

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
    void consumeWord(const std::string& w) {
        skip();
        pos_ += w.size();
    }
    bool eat(std::string_view tok) {
        skip();
        if (s_.substr(pos_, tok.size()) == tok) {
            pos_ += tok.size();
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const char* what) {
        throw Error("Invalid expression (" + std::string(what) + "): " + std::string(s_));
    }
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
            ++pos_;
        }
    }

    std::unique_ptr<Node> parseOr() {
        auto n = parseAnd();
        while (peekWord() == "OR") {
            consumeWord("OR");
            n = make(Kind::Or, std::move(n), parseAnd());
        }
        return n;
    }
    std::unique_ptr<Node> parseAnd() {
        auto n = parseNot();
        while (peekWord() == "AND") {
            consumeWord("AND");
            n = make(Kind::And, std::move(n), parseNot());
        }
        return n;
    }
    std::unique_ptr<Node> parseNot() {
        if (peekWord() == "NOT") {
            consumeWord("NOT");
            return make(Kind::Not, parseNot());
        }
        return parseComparison();
    }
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
            return make(Kind::Like, std::move(n), parseSum());
        }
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
    std::unique_ptr<Node> parseSum() {
        auto n = parseProduct();
        for (;;) {
            if (eat("+")) {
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
    std::unique_ptr<Node> parseUnary() {
        if (eat("-")) {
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
            std::size_t e = pos_;
            while (e < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[e])) || s_[e] == '.')) {
                ++e;
            }
            const std::string num(s_.substr(pos_, e - pos_));
            pos_ = e;
            auto n = make(Kind::Literal);
            const auto dot = num.find('.');
            if (dot == std::string::npos) {
                n->literal = Value(static_cast<std::int64_t>(std::stoll(num)));
            } else {
                const std::string digits = num.substr(0, dot) + num.substr(dot + 1);
                n->literal = Value::decimal(std::stoll(digits.empty() ? "0" : digits),
                                            -static_cast<int>(num.size() - dot - 1));
            }
            return n;
        }
        std::string name;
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
        const int index = resolve_(name);
        if (index < 0) {
            throw Error("Field not found in expression: " + name);
        }
        auto n = make(Kind::Field);
        n->field = index;
        return n;
    }

    std::size_t pos_ = 0;

private:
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
    if (isNumber(a) || isNumber(b)) {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isTemporal(a) || isTemporal(b)) {
        const QDateTime x = a.type() == Value::Type::Time ? QDateTime(QDate(2000, 1, 1), a.asTime()) : a.asDateTime();
        const QDateTime y = b.type() == Value::Type::Time ? QDateTime(QDate(2000, 1, 1), b.asTime()) : b.asDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto x = a.textView();
    const auto y = b.textView();
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool like(std::string_view text, std::string_view pattern) {
    // '%' any run, '_' one character.
    std::size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '%') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') {
        ++p;
    }
    return p == pattern.size();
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
            const double a = x.asDouble();
            const double b = y.asDouble();
            switch (n.kind) {
                case Kind::Add: return number(a + b);
                case Kind::Sub: return number(a - b);
                case Kind::Mul: return number(a * b);
                default: return b == 0 ? Value() : number(a / b);
            }
        }
        case Kind::And: return Value(eval(*n.a, field).asBoolean() && eval(*n.b, field).asBoolean());
        case Kind::Or: return Value(eval(*n.a, field).asBoolean() || eval(*n.b, field).asBoolean());
        case Kind::IsNull: return Value(eval(*n.a, field).isNull());
        case Kind::IsNotNull: return Value(!eval(*n.a, field).isNull());
        case Kind::Like: {
            const Value x = eval(*n.a, field);
            const Value y = eval(*n.b, field);
            return Value(!x.isNull() && !y.isNull() && like(x.asBytes(), y.asBytes()));
        }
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
    const std::string first = p.peekWord();
    for (const auto& a : aggregates) {
        if (first == a.name) {
            p.consumeWord(first);
            if (!p.eat("(")) {
                p.fail("'(' expected");
            }
            e.aggregate_ = a.kind;
            if (a.kind == Aggregate::Count && p.eat("*")) {
                auto one = make(Kind::Literal);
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

Value Expression::evaluate(const std::function<const Value&(int)>& field) const {
    return root_ ? eval(*root_, field) : Value();
}

bool Expression::test(const std::function<const Value&(int)>& field) const {
    return evaluate(field).asBoolean();
}

}  // namespace zx::db
