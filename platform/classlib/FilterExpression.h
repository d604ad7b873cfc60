#pragma once
// A dataset's local filter: comparisons (= <> < > <= >=) of field names, quoted
// texts ('' inside for a quote) and numbers; IS NULL, IS NOT NULL; AND, OR, NOT
// and parentheses. Keywords and field names ignore case. A comparison with Null
// is unknown, as in SQL, and a row passes only when the whole condition is true.
#include "rtl/Variant.h"

#include <QString>
#include <functional>
#include <vector>

class FilterExpression {
public:
    // The empty expression: every row passes.
    FilterExpression() = default;

    // Throws EDatabaseError with a clear message for text that is not a condition.
    static FilterExpression Parse(const QString& text);
    // Resolves each field name to a column of the rows; the resolver throws for a name
    // it refuses, and the message is reported as an invalid filter.
    void Bind(const std::function<int(const QString& name)>& columnOf);

    bool IsEmpty() const { return root_ < 0; }
    const QString& Text() const { return text_; }
    bool Matches(const std::vector<Variant>& row) const;

private:
    enum class Truth { False, True, Unknown };
    enum class Kind { And, Or, Not, Compare, IsNull, IsNotNull };
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
    struct Operand {
        bool isField = false;
        QString name;
        int column = -1;
        Variant literal;
    };
    struct Node {
        explicit Node(Kind k) : kind(k) {}
        Kind kind;
        Op op = Op::Eq;
        int left = -1, right = -1;
        Operand a, b;
    };
    class Parser;

    Truth eval(int node, const std::vector<Variant>& row) const;
    const Variant& valueOf(const Operand& o, const std::vector<Variant>& row) const
    {
        return o.isField ? row[size_t(o.column)] : o.literal;
    }

    QString text_;
    std::vector<Node> nodes_;
    int root_ = -1;
};
