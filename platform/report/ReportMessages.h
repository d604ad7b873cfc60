#pragma once
// The texts of the report engine's errors and progress, in one place, so a wording is changed once.
#include <QString>

namespace ReportMessages {
// Data sets and preparation.
QString DataSetPending(const QString& path);
QString DataSetUnassigned();
QString DataSetNotListed(const QString& dataSet);
QString DataSetNotFound(const QString& dataSet);
QString FieldNotInDataSet(const QString& dataSet, const QString& field);
QString PictureNotReadable(const QString& field, const QString& dataSet);
QString UnknownVariable(const QString& name);
QString CountNeedsDataBand(const QString& band);
QString UnknownFunction(const QString& name);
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
QString TextNotFound(const QString& text);
}  // namespace ReportMessages
