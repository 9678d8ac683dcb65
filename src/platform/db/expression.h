#pragma once

#include "platform/db/value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zx::db {

// Expressions of client datasets: filters ("SITUACAO = 'A' AND DATA >= '01/02/2026'"),
// aggregates ("SUM(QUANTIDADE * (VALOR + FRETE))") and calculated comparisons. Field names
// are resolved once, when the expression is compiled.
class Expression {
public:
    enum class Aggregate { None, Sum, Max, Min, Count, Avg };

    // `resolve` gives a field's index for a name, or -1 (an unknown name is an error).
    static Expression compile(std::string_view text,
                              const std::function<int(std::string_view)>& resolve);

    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // The outermost aggregate function, with its argument as the expression to evaluate.
    Aggregate aggregate() const { return aggregate_; }
    Value evaluate(const std::function<const Value&(int)>& field) const;
    bool test(const std::function<const Value&(int)>& field) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
    Aggregate aggregate_ = Aggregate::None;
};

}  // namespace zx::db
