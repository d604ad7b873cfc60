#pragma once
// Expressions of memos, group conditions and script arguments, in the
// template language:
//   literals       12  1.5  -3  'text' ('' is a quote)  True  False
//   fields         DataSet."FIELD"   <DataSet."FIELD">
//   values         gStName  <gStName>  PAGE#  TOTALPAGES#  DATE  TIME
//   functions      Iif(c, a, b)  IntToStr(n)  FormatFloat(mask, n)  Trim(s)
//                  UpperCase(s)  COUNT(DataBand)  and registered functions
//   operators      not; and; + or; = <> < > <= >=   (Pascal precedence)
// A Null value counts as 0, '' or False wherever a number, a text or a truth
// value is needed, and compares equal to them.
#include "rtl/Variant.h"

#include <QList>
#include <QString>
#include <memory>

class Lexer;

// What an expression reads from the report being prepared.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    virtual Variant FieldValue(const QString& dataSet, const QString& field) = 0;
    // Everything that is neither a field nor a function: variables and engine values.
    virtual Variant Value(const QString& name) = 0;
    // Rows printed so far by the data band of that name.
    virtual int Count(const QString& bandName) = 0;
    // A function that is not built in: a registered one, or an error.
    virtual Variant CallFunction(const QString& name, const QList<Variant>& args) = 0;
};

class Expression {
public:
    struct Node;

    Expression() = default;
    // The whole text must be one expression; EReportSyntaxError otherwise.
    static Expression Parse(const QString& text);
    // Parses one expression from the lexer's tokens and leaves the rest.
    static Expression Parse(Lexer& lexer);

    bool IsEmpty() const { return !root_; }
    Variant Evaluate(ExpressionScope& scope) const;
    // True when the expression is one field and nothing else; gives its names.
    bool IsField(QString* dataSet = nullptr, QString* field = nullptr) const;
    // True when the value name (as PAGE# or a variable) is read anywhere in it.
    bool Reads(const QString& valueName) const;

private:
    explicit Expression(std::shared_ptr<const Node> root) : root_(std::move(root)) {}
    std::shared_ptr<const Node> root_;
};
