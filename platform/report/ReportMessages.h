/*
 * Builds the wordings that the script parser, the script runner, the preview and other report code
 * show or throw. The functions take the names, numbers and reasons that vary and return a finished
 * QString, so the caller decides whether it becomes an exception, a lexer failure or a button's
 * label. Some are fragments made to go inside another message: a phrase naming what was expected,
 * or one saying where preparation stood. Many parameters share the type QString, so the compiler
 * does not notice two arguments given in the wrong order.
 */
#pragma once
// The texts of the report engine's errors and progress, in one place, so a wording is changed once.
#include <QString>

namespace ReportMessages {
// Data sets and preparation.
QString DataSetPending(const QString& path);
QString DataSetUnassigned();
QString DataSetNotListed(const QString& dataSet);
QString DataSetNotFound(const QString& dataSet);
// The data set comes first and the field second; PictureNotReadable takes the same two the other
// way round.
QString FieldNotInDataSet(const QString& dataSet, const QString& field);
QString PictureNotReadable(const QString& field, const QString& dataSet);
QString UnknownVariable(const QString& name);
QString CountNeedsDataBand(const QString& band);
QString UnknownFunction(const QString& name);
// The given count is a qsizetype so that a container's size passes without a cast; the expected
// one is an int.
QString FunctionArguments(const QString& name, int expected, qsizetype given);
QString BandProcedureMissing(const QString& band, const QString& procedure);
QString WrongValueType(const QString& reason);
QString Cancelled();

// Where in the template an error of preparation came from.
QString PreparingIn(const QString& what);
QString InMainBlock();
QString InVariable(const QString& name, const QString& text);
QString InMemo(const QString& name, const QString& text);
QString InObject(const QString& name);
QString InProcedure(const QString& procedure);
QString InCondition(const QString& band, const QString& text);

// The script as it runs, and the functions the host registers.
QString ScriptUnknownCall(int line, const QString& name);
QString ScriptCallArguments(int line, const QString& name, int expected, qsizetype given);
QString ScriptProcedureMissing(const QString& procedure);
// Thrown when procedures of the script call one another past the runner's depth limit, as endless
// recursion does.
QString ScriptTooDeep();
QString FunctionDeclarationInvalid(const QString& declaration, const QString& reason);
QString FunctionRegistered(const QString& name);
QString TemplateNotOpened(const QString& file, const QString& reason);

// Pages, files, printing and the preview.
QString Preparing();
QString NothingToExport();
QString NothingToSave();
QString NothingToPrint();
QString ExportFileMissing(const QString& kind);
// Serves as the label of an export button in the preview, so it has to stay short enough for a
// toolbar.
QString ExportTo(const QString& kind);
QString Exporting(const QString& kind);
QString FileNotWritten(const QString& file);
QString FileNotOpened(const QString& file);
QString NotAPreparedReport(const QString& file);
QString LaterVersion(const QString& file);
QString FileDamaged(const QString& file);
QString NoPrinter();
QString PrinterNotFound(const QString& printer);
QString CannotPrint(const QString& printer);
// The preview shows this after a search has gone once round the pages without a match.
QString TextNotFound(const QString& text);

// Template, expression and script texts that do not read: where, and why.
QString AtLineColumn(int line, int column, const QString& message);
QString UnclosedComment(int line, int column);
// The line is a qint64 here, while the positions in the lexer's messages are ints.
QString TemplateAtLine(qint64 line, const QString& message);
QString TemplateStructure(const QString& message);
QString TemplateScript(const QString& reason);
QString BadExpression(const QString& owner, const QString& source, const QString& reason);

// What the expression and script readers expected or found.
QString Expected(const QString& what);
QString ExpectedSymbol(QLatin1String symbol);
QString UnclosedText();
QString UnclosedFieldName();
QString UnexpectedCharacter(QChar c);
QString ExpressionMissing();
QString UnexpectedToken(const QString& token);
QString FieldNameExpected();
QString BuiltInArguments(QLatin1String function, int arguments);
// For text left over after a single function or procedure declaration; ExtraAfterEnd is for text
// after the script's closing "end.".
QString ExtraAtEnd(const QString& token);
QString ExtraAfterEnd(const QString& token);
QString DeclarationExpected();
QString MainBlockExpected();
// The script parser raises this when ":=" follows a name, because a statement can only be a call.
QString ScriptAssignment();
QString ProcedureRepeated(const QString& procedure);
QString AFieldOrVariable();
QString ADataBandName();
// Like AType and TheFunctionName, a noun phrase that the parser hands to expectIdentifier to name
// what should have stood there, not a whole message.
QString AParameterName();
QString AType();
QString TheFunctionName();
QString TheResultType();
QString AStatementOrEnd();
QString TheProcedureName();

// What the template reader refuses.
QString ReportElementExpected();
QString ScriptLanguage(const QString& language);
QString OnePage();
QString PageMissing();
QString UnknownElement(QStringView element);
// The views own no characters: the text they point to must live until the call returns, and the
// result is a string of its own.
QString UnknownAttribute(QStringView attribute, QStringView element);
QString AttributeMissing(QLatin1String attribute, QStringView element);
QString NotAMeasure(const QString& text, QLatin1String attribute);
QString NotABoolean(const QString& text, QLatin1String attribute);
QString NotAColour(const QString& text);
QString NotAChoice(const QString& text, QLatin1String attribute);
QString NameRepeated(const QString& name);
QString VariableRepeated(const QString& name);
QString MarginsTooWide();
QString NotAFrameSide(const QString& side);
QString UnknownBandType(const QString& type);
QString BandDataSetNotListed(const QString& band, const QString& dataSet);
QString PictureDataSetNotListed(const QString& picture, const QString& dataSet);
QString BadFontSize();
QString UnknownFontStyle(QChar style);
QString BracketMissing(const QString& memo, const QString& text);
QString BandKindRepeated(const QString& kind);
QString FooterWithoutHeader(const QString& band);
QString DetailWithoutMaster(const QString& band);
QString HeaderWithoutData(const QString& band);
QString ChildNotAChild(const QString& child, const QString& band);
QString ChildOfTwo(const QString& band);
QString ChildOfItself(const QString& band);
}  // namespace ReportMessages
