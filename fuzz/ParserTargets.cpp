// The tokenizer of the extra parameters and the parsers of filters, report
// expressions and the report script.
#include "FuzzTargets.h"
#include "classlib/FilterExpression.h"
#include "host/SepararParametros.h"
#include "report/Expression.h"
#include "report/ReportError.h"
#include "report/Script.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"
#include "suite/ContextValues.h"

namespace {

// What a text keeps of itself once blanks, control characters and quotes go.
QString essence(const QString& s)
{
    QString out;
    // Both sides of a comparison pass through here, so moved blanks and dropped quotes do not
    // count as loss: a "b c" d becomes abcd.
    for (QChar c : s)
        if (c.unicode() > 0x20 && c != u'"') out += c;
    return out;
}

// Compares three letters in any case and does not look for a word end, so ANDAR passes; a text
// shorter than three letters never does.
bool beginsWithAnd(const QString& s) { return UpperCase(s.left(3)) == u"AND"; }

// Gives fixed answers, so that a run depends on the input text alone: a field reads as v, a
// variable as an empty Variant and a count as 3. A function call that reaches the scope is refused
// with an exception.
class NullScope : public ExpressionScope {
public:
    Variant FieldValue(const QString&, const QString&) override { return Variant(QStringLiteral("v")); }
    Variant Value(const QString&) override { return Variant(); }
    int Count(const QString&) override { return 3; }
    Variant CallFunction(const QString& name, const QList<Variant>&) override
    {
        throw EReportError(QStringLiteral("función desconocida ") + name);
    }
};

}  // namespace

void FuzzTokenizer(const std::uint8_t* data, std::size_t size)
{
    const QString input = FuzzText(data, size);
    QString text = input;
    // The call has two results: the items land in the global gSlParams, and what is left of the
    // text stays in the argument. The original is kept in input for the comparison and the report.
    SepararParametros(text);
    const QStringList items = gSlParams ? gSlParams->lines() : QStringList();
    for (const QString& item : items) {
        if (beginsWithAnd(item)) FuzzFail("tokenizer", QStringLiteral("an AND item stayed in the list"), input);
        if (!item.isEmpty() && (item.front().unicode() <= 0x20 || item.back().unicode() <= 0x20))
            FuzzFail("tokenizer", QStringLiteral("an item is not trimmed"), input);
    }
    if (!text.isEmpty() && !beginsWithAnd(text))
        FuzzFail("tokenizer", QStringLiteral("the text left is not an AND item"), input);
    // Without AND items nothing of the text may be lost.
    if (text.isEmpty() && essence(items.join(QString())) != essence(input))
        FuzzFail("tokenizer", QStringLiteral("characters were lost"), input);
    // The list is global and the next input runs in the same process, so it is freed and cleared
    // here.
    delete gSlParams;
    gSlParams = nullptr;
}

void FuzzFilter(const std::uint8_t* data, std::size_t size)
{
    const QString input = FuzzText(data, size);
    try {
        FilterExpression f = FilterExpression::Parse(input);
        // Maps a name to its position in the rows below, ignoring case: TIP_PARA is 0 and x is 1.
        f.Bind([](const QString& name) {
            if (name.compare(QLatin1String("TIP_PARA"), Qt::CaseInsensitive) == 0) return 0;
            if (name.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) return 1;
            throw EDatabaseError(QStringLiteral("campo desconocido"));
        });
        // The first row satisfies the seed TIP_PARA = 'P' AND x = 12; the second brings an empty
        // value and a negative fraction. The results are dropped, as only a crash, a hang or a
        // foreign exception counts.
        for (const std::vector<Variant>& row : {std::vector<Variant>{Variant(QStringLiteral("P")), Variant(12)},
                                                std::vector<Variant>{Variant(), Variant(-3.5)}})
            f.Matches(row);
    } catch (const Exception&) {
        // A clear refusal is what bad text must get.
    }
}

void FuzzReportExpression(const std::uint8_t* data, std::size_t size)
{
    const QString input = FuzzText(data, size);
    try {
        const Expression e = Expression::Parse(input);
        NullScope scope;
        e.Evaluate(scope);
        // Reached only when the evaluation did not throw; the answer is not checked.
        e.Reads(QStringLiteral("PAGE#"));
    } catch (const Exception&) {
    }
}

void FuzzReportScript(const std::uint8_t* data, std::size_t size)
{
    const QString input = FuzzText(data, size);
    // The same text goes to both parsers in separate try blocks, so a refusal by the first does
    // not keep it from the second.
    try {
        ScriptFunction::Parse(input);
    } catch (const Exception&) {
    }
    try {
        const ReportScript s = ReportScript::Parse(input);
        NullScope scope;
        s.RunMain(scope);
    } catch (const Exception&) {
    }
}
