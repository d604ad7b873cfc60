/*
 * Turns template text into a tree of nodes and computes its value. The Parser descends from
 * comparisons through sums and products to single factors, taking tokens from a Lexer one ahead,
 * and each level builds nodes over the results of the level below. evaluate() then walks the
 * finished tree and asks the ExpressionScope for fields, values, band counts and functions that
 * are not built in. The tree does not change after parsing, so one Expression can be evaluated
 * again for each row.
 */
#include "Expression.h"
#include "Lexer.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "rtl/Text.h"

#include <vector>

// One step of the tree. Literal uses only the literal, Field uses name and field, and the other
// kinds use name, args or both. evaluate() indexes args without checking, so a node must be made
// with as many operands as its kind needs.
struct Expression::Node {
    enum class Kind { Literal, Field, Value, Call, Not, Negate, And, Or, Add, Compare };
    Kind kind = Kind::Literal;
    Variant literal;
    QString name;    // value, function or data set name; comparison operator
    QString field;
    // Operands in source order. They are shared and const, so copies of an Expression share one
    // tree.
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {
using Node = Expression::Node;
using NodePtr = std::shared_ptr<const Node>;

NodePtr make(Node::Kind kind, QString name = {}, std::vector<NodePtr> args = {})
{
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->name = std::move(name);
    n->args = std::move(args);
    return n;
}

// Built-in functions and how many arguments each takes.
struct BuiltIn {
    const char* name;
    int arity;
};
// callBuiltIn compares these spellings exactly and treats whatever it does not match as COUNT, so
// a new entry here also needs its own branch there.
constexpr BuiltIn kBuiltIns[] = {{"Iif", 3}, {"IntToStr", 1}, {"FormatFloat", 2}, {"Trim", 1}, {"UpperCase", 1}, {"COUNT", 1}};

// Ignores case, so IIF and iif both find the entry Iif. Null means that the scope has to supply
// the function.
const BuiltIn* builtIn(const QString& name)
{
    for (const BuiltIn& b : kBuiltIns)
        if (SameText(name, QLatin1String(b.name))) return &b;
    return nullptr;
}

class Parser {
public:
    explicit Parser(Lexer& lexer) : lx_(lexer) {}

    // relational := additive [relop additive]
    NodePtr relational()
    {
        // At most one comparison is taken: in a = b = c the second = stays with the lexer, and
        // Parse(text) then reports it as extra. Parentheses allow a comparison inside another one.
        NodePtr left = additive();
        static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
        // The lexer delivers <= and <> as whole tokens, so the order of this list does not matter.
        for (const char* op : ops) {
            if (lx_.peek().isSymbol(op)) {
                lx_.take();
                return make(Node::Kind::Compare, QLatin1String(op), {left, additive()});
            }
        }
        return left;
    }

private:
    // additive := term { (+ | or) term }
    NodePtr additive()
    {
        NodePtr left = term();
        for (;;) {
            if (lx_.peek().isSymbol("+")) {
                lx_.take();
                // The tree so far becomes the left operand, which makes the chain group from the
                // left. 1 + 2 + 'a' adds the numbers first and gives '3a', while 'a' + 1 + 2 gives
                // 'a12'.
                left = make(Node::Kind::Add, {}, {left, term()});
            } else if (lx_.peek().isWord("or")) {
                lx_.take();
                left = make(Node::Kind::Or, {}, {left, term()});
            } else {
                return left;
            }
        }
    }

    // term := factor { and factor }
    NodePtr term()
    {
        NodePtr left = factor();
        // Binds tighter than + and or: a or b and c is read as a or (b and c).
        while (lx_.peek().isWord("and")) {
            lx_.take();
            left = make(Node::Kind::And, {}, {left, factor()});
        }
        return left;
    }

    NodePtr factor()
    {
        // A reference to the lexer's current token, so it shows the next token after take().
        // Branches that still need the old one keep the copy that take() returns.
        const Token& t = lx_.peek();
        // Applies to the next factor alone: not a = b means (not a) = b, and negating the
        // comparison takes parentheses.
        if (t.isWord("not")) {
            lx_.take();
            return make(Node::Kind::Not, {}, {factor()});
        }
        if (t.isSymbol("-")) {
            lx_.take();
            return make(Node::Kind::Negate, {}, {factor()});
        }
        if (t.isSymbol("(")) {
            lx_.take();
            NodePtr inner = relational();
            lx_.expectSymbol(")");
            return inner;
        }
        // An operand is expected here, so this < cannot be a comparison; that one is consumed in
        // relational() after its left side.
        if (t.isSymbol("<")) {
            // <DataSet."FIELD"> or <Variable>
            lx_.take();
            NodePtr inner = reference(lx_.expectIdentifier(ReportMessages::AFieldOrVariable()));
            lx_.expectClosingAngle();
            return inner;
        }
        if (t.kind == Token::Kind::Number) {
            const Token n = lx_.take();
            auto lit = std::make_shared<Node>();
            // Whole numbers stay integers as long as they fit 64 bits, whose limit is about
            // 9.22e18. A longer run of digits becomes a floating-point value, because toLongLong
            // would return 0 for it.
            lit->literal = n.integral && n.number < 9.2e18 ? Variant(qint64(n.text.toLongLong())) : Variant(n.number);
            return lit;
        }
        if (t.kind == Token::Kind::String) {
            auto lit = std::make_shared<Node>();
            lit->literal = Variant(lx_.take().text);
            return lit;
        }
        if (t.kind == Token::Kind::Identifier) {
            const Token nameToken = lx_.take();
            const QString& name = nameToken.text;
            // Tested before calls and references, so a bare True is not looked up as a value name.
            if (SameText(name, QStringLiteral("True")) || SameText(name, QStringLiteral("False"))) {
                auto lit = std::make_shared<Node>();
                lit->literal = Variant(SameText(name, QStringLiteral("True")));
                return lit;
            }
            if (lx_.peek().isSymbol("(")) return call(nameToken);
            return reference(name);
        }
        lx_.fail(t.kind == Token::Kind::End ? ReportMessages::ExpressionMissing()
                                            : ReportMessages::UnexpectedToken(t.text));
    }

    // After an identifier: DataSet."FIELD", or a value name.
    NodePtr reference(const QString& name)
    {
        // Without a dot the name is a plain value. After a dot only a double-quoted field name is
        // accepted, so DataSet.FIELD is a syntax error.
        if (!lx_.peek().isSymbol(".")) return make(Node::Kind::Value, name);
        lx_.take();
        if (lx_.peek().kind != Token::Kind::FieldName) lx_.fail(ReportMessages::FieldNameExpected());
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Field;
        n->name = name;
        n->field = lx_.take().text;
        return n;
    }

    // Keeps the name's token, because a wrong argument count is known only after the closing
    // parenthesis but is reported at the function's name.
    NodePtr call(const Token& nameToken)
    {
        const QString& name = nameToken.text;
        lx_.expectSymbol("(");
        std::vector<NodePtr> args;
        const BuiltIn* b = builtIn(name);
        if (b && SameText(name, QStringLiteral("COUNT"))) {
            // The argument names a band; it is not evaluated.
            args.push_back(make(Node::Kind::Value, lx_.expectIdentifier(ReportMessages::ADataBandName())));
        } else if (!lx_.peek().isSymbol(")")) {
            args.push_back(relational());
            while (lx_.peek().isSymbol(",")) {
                lx_.take();
                args.push_back(relational());
            }
        }
        lx_.expectSymbol(")");
        // Only built-in functions have a known count. Arguments of other functions reach
        // CallFunction in whatever number they were written.
        if (b && int(args.size()) != b->arity)
            Lexer::failAt(nameToken, ReportMessages::BuiltInArguments(QLatin1String(b->name), b->arity));
        // Stores the table's spelling for a built-in, so iif(...) becomes Iif and the exact
        // comparisons in callBuiltIn find it.
        return make(Node::Kind::Call, b ? QLatin1String(b->name) : name, std::move(args));
    }

    Lexer& lx_;
};

// --- Evaluation -----------------------------------------------------------------

// Null stands for the empty value of what the other side or the operation needs.
Variant emptyLike(const Variant& other)
{
    switch (other.type()) {
    case Variant::Type::Integer: return Variant(qint64(0));
    case Variant::Type::Float: return Variant(0.0);
    case Variant::Type::Boolean: return Variant(false);
    default: return Variant(QString());
    }
}

// Null is tested first, so it is false without any conversion.
bool truth(const Variant& v) { return !v.IsNull() && v.AsBoolean(); }
double number(const Variant& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

// Text on either side makes the result text: 'A' + 5 gives 'A5'. Two Nulls also give text.
// Integers, with Null as 0, are added as 64-bit integers, so large values keep their digits; other
// pairs are added as floating point, as 1 + 1.5 = 2.5.
Variant add(const Variant& a, const Variant& b)
{
    if (a.type() == Variant::Type::String || b.type() == Variant::Type::String || (a.IsNull() && b.IsNull()))
        return Variant(a.AsString() + b.AsString());
    if ((a.IsNull() || a.type() == Variant::Type::Integer) && (b.IsNull() || b.type() == Variant::Type::Integer))
        return Variant((a.IsNull() ? 0 : a.AsInt64()) + (b.IsNull() ? 0 : b.AsInt64()));
    return Variant(number(a) + number(b));
}

bool compare(const QString& op, Variant a, Variant b)
{
    // A single Null takes the empty value of the other side's type: Null = 0 compares 0 with 0 and
    // is true, and Null < 'a' compares '' with 'a'. Two Nulls go to Compare as they are.
    if (a.IsNull() != b.IsNull()) (a.IsNull() ? a : b) = emptyLike(a.IsNull() ? b : a);
    const int c = Variant::Compare(a, b);
    if (op == u"=") return c == 0;
    if (op == u"<>") return c != 0;
    if (op == u"<") return c < 0;
    if (op == u">") return c > 0;
    if (op == u"<=") return c <= 0;
    // The parser stores only the six operators of its list, so this one is >=.
    return c >= 0;
}

Variant evaluate(const Node& n, ExpressionScope& scope);

Variant callBuiltIn(const Node& n, ExpressionScope& scope)
{
    // Evaluates an argument on demand. Iif therefore computes only the branch it returns, and an
    // error in the other branch is not raised.
    auto arg = [&](size_t i) { return evaluate(*n.args[i], scope); };
    const QString& f = n.name;
    if (f == u"Iif") return truth(arg(0)) ? arg(1) : arg(2);
    if (f == u"IntToStr") {
        const Variant v = arg(0);
        return Variant(IntToStr(v.IsNull() ? 0 : v.AsInt64()));
    }
    if (f == u"FormatFloat") return Variant(FormatFloat(arg(0).AsString(), number(arg(1))));
    if (f == u"Trim") return Variant(Trim(arg(0).AsString()));
    if (f == u"UpperCase") return Variant(UpperCase(arg(0).AsString()));
    return Variant(scope.Count(n.args[0]->name));  // COUNT
}

Variant evaluate(const Node& n, ExpressionScope& scope)
{
    switch (n.kind) {
    case Node::Kind::Literal: return n.literal;
    case Node::Kind::Field: return scope.FieldValue(n.name, n.field);
    case Node::Kind::Value: return scope.Value(n.name);
    case Node::Kind::Call: {
        // Must come before the arguments are evaluated, since Iif leaves one of its arguments
        // alone and COUNT's band name is not a value.
        if (builtIn(n.name)) return callBuiltIn(n, scope);
        QList<Variant> args;
        for (const NodePtr& a : n.args) args.append(evaluate(*a, scope));
        return scope.CallFunction(n.name, args);
    }
    case Node::Kind::Not: return Variant(!truth(evaluate(*n.args[0], scope)));
    case Node::Kind::Negate: {
        const Variant v = evaluate(*n.args[0], scope);
        // An integer stays an integer, so -3, parsed as a minus applied to 3, still prints and
        // adds as a whole number.
        if (v.type() == Variant::Type::Integer) return Variant(-v.AsInt64());
        return Variant(-number(v));
    }
    // The right side is evaluated only when the left is true, so a test on the left can guard the
    // right. Or stops likewise at a true left side.
    case Node::Kind::And: return Variant(truth(evaluate(*n.args[0], scope)) && truth(evaluate(*n.args[1], scope)));
    case Node::Kind::Or: return Variant(truth(evaluate(*n.args[0], scope)) || truth(evaluate(*n.args[1], scope)));
    case Node::Kind::Add: return add(evaluate(*n.args[0], scope), evaluate(*n.args[1], scope));
    case Node::Kind::Compare: return Variant(compare(n.name, evaluate(*n.args[0], scope), evaluate(*n.args[1], scope)));
    }
    return Variant();
}

// Searches the whole tree, including Iif branches that a given row would not evaluate. Field and
// function names do not count as values read.
bool reads(const Node& n, const QString& name)
{
    if (n.kind == Node::Kind::Value && SameText(n.name, name)) return true;
    for (const NodePtr& a : n.args)
        if (reads(*a, name)) return true;
    return false;
}

}  // namespace

Expression Expression::Parse(Lexer& lexer) { return Expression(Parser(lexer).relational()); }

Expression Expression::Parse(const QString& text)
{
    Lexer lexer(text);
    Expression e = Parse(lexer);
    // The parser stops at the first token it cannot use, so anything left over has to be rejected
    // here.
    if (lexer.peek().kind != Token::Kind::End) lexer.fail(ReportMessages::ExtraAtEnd(lexer.peek().text));
    return e;
}

Variant Expression::Evaluate(ExpressionScope& scope) const
{
    // A default-constructed Expression has no tree and yields Null.
    if (!root_) return Variant();
    // Only conversion errors are reworded for the report; other exceptions raised by the scope
    // pass through unchanged.
    try {
        return evaluate(*root_, scope);
    } catch (const EVariantError& e) {
        throw EReportError(ReportMessages::WrongValueType(e.Message()));
    }
}

// Brackets and parentheses leave no node, so <DataSet."FIELD"> qualifies as well. The outputs may
// be null and are not written when the answer is false.
bool Expression::IsField(QString* dataSet, QString* field) const
{
    if (!root_ || root_->kind != Node::Kind::Field) return false;
    if (dataSet) *dataSet = root_->name;
    if (field) *field = root_->field;
    return true;
}

bool Expression::Reads(const QString& valueName) const { return root_ && reads(*root_, valueName); }
