/*
 * Builds the Spanish texts of the report code's errors, prompts and window titles. Each function
 * fills the placeholders of a fixed literal and returns a new string; they share no state and do
 * not call one another, so order is of no concern. Combining texts is left to the caller: several
 * are fragments in lower case that read properly only after a lead-in. For example,
 * ExpectedSymbol's result can go into AtLineColumn, and that result into TemplateScript, giving
 * one line from the place down to the cause.
 */
#include "ReportMessages.h"

namespace ReportMessages {

QString DataSetPending(const QString& path)
{
    return QStringLiteral("El conjunto de datos '%1' del reporte aún no existe").arg(path);
}

QString DataSetUnassigned()
{
    return QStringLiteral("El conjunto de datos del reporte no está asignado");
}

QString DataSetNotListed(const QString& dataSet)
{
    return QStringLiteral("el conjunto de datos '%1' no está en la lista del reporte").arg(dataSet);
}

QString DataSetNotFound(const QString& dataSet)
{
    return QStringLiteral("No se encuentra el conjunto de datos '%1' del reporte").arg(dataSet);
}

// The data set comes first here, while PictureNotReadable takes the field first. Both parameters
// are strings, so the compiler accepts a swapped call and the text then names the wrong thing.
QString FieldNotInDataSet(const QString& dataSet, const QString& field)
{
    return QStringLiteral("el conjunto de datos '%1' no tiene el campo '%2'").arg(dataSet, field);
}

QString PictureNotReadable(const QString& field, const QString& dataSet)
{
    return QStringLiteral("el campo '%1' de '%2' no contiene una imagen legible").arg(field, dataSet);
}

QString UnknownVariable(const QString& name)
{
    return QStringLiteral("variable desconocida '%1'").arg(name);
}

QString CountNeedsDataBand(const QString& band)
{
    return QStringLiteral("COUNT necesita una banda de datos, y '%1' no lo es").arg(band);
}

QString UnknownFunction(const QString& name)
{
    return QStringLiteral("función desconocida '%1'").arg(name);
}

// Meant for a known arity. ReportHost::FunctionArity gives -1 for a function that is not
// registered; passed on to here it would read "lleva -1 argumento(s)", so that case belongs to
// UnknownFunction.
QString FunctionArguments(const QString& name, int expected, qsizetype given)
{
    return QStringLiteral("la función '%1' lleva %2 argumento(s), no %3").arg(name).arg(expected).arg(given);
}

QString BandProcedureMissing(const QString& band, const QString& procedure)
{
    return QStringLiteral("La banda '%1' usa el procedimiento '%2', que el script no tiene").arg(band, procedure);
}

QString WrongValueType(const QString& reason)
{
    return QStringLiteral("valor de tipo inadecuado: %1").arg(reason);
}

// The constructor of EReportCancelled takes this text, so each such exception carries the same
// message, whatever was being prepared when the user stopped.
QString Cancelled()
{
    return QStringLiteral("Preparación del reporte cancelada");
}

// Names only the place and has no slot for the cause. `what` must be a noun phrase that fits after
// "en", such as InMainBlock's "el bloque principal del script"; a full sentence would not read.
QString PreparingIn(const QString& what)
{
    return QStringLiteral("Error al preparar el reporte en %1").arg(what);
}

QString InMainBlock()
{
    return QStringLiteral("el bloque principal del script");
}

QString InVariable(const QString& name, const QString& text)
{
    // The two-string form of arg fills both slots in one pass, so an expression text that itself
    // contains "%1" or "%2" comes out unchanged.
    return QStringLiteral("la variable '%1' (%2)").arg(name, text);
}

QString InMemo(const QString& name, const QString& text)
{
    return QStringLiteral("'%1' (%2)").arg(name, text);
}

QString InObject(const QString& name)
{
    return QStringLiteral("'%1'").arg(name);
}

QString InProcedure(const QString& procedure)
{
    return QStringLiteral("el procedimiento '%1' del script").arg(procedure);
}

QString InCondition(const QString& band, const QString& text)
{
    return QStringLiteral("la condición de '%1' (%2)").arg(band, text);
}

QString ScriptUnknownCall(int line, const QString& name)
{
    // The literal is split in two and joined by the compiler; the space that ends the first half
    // keeps "función" and "registrada" apart. The number is filled in before the name, so the name
    // is not scanned for further placeholders.
    return QStringLiteral("Error en el script, línea %1: '%2' no es un procedimiento del script ni una función "
                          "registrada")
        .arg(line).arg(name);
}

// Already opens with "Error en el script, línea", so it stands alone; put inside AtLineColumn it
// would give the line twice.
QString ScriptCallArguments(int line, const QString& name, int expected, qsizetype given)
{
    return QStringLiteral("Error en el script, línea %1: '%2' lleva %3 argumento(s), no "
                          "%4")
        .arg(line).arg(name).arg(expected).arg(given);
}

QString ScriptProcedureMissing(const QString& procedure)
{
    return QStringLiteral("El script no tiene el procedimiento '%1'").arg(procedure);
}

QString ScriptTooDeep()
{
    return QStringLiteral("Error en el script: demasiadas llamadas anidadas");
}

QString FunctionDeclarationInvalid(const QString& declaration, const QString& reason)
{
    return QStringLiteral("Declaración de función inválida \"%1\": %2").arg(declaration, reason);
}

QString FunctionRegistered(const QString& name)
{
    return QStringLiteral("La función '%1' ya está registrada").arg(name);
}

QString TemplateNotOpened(const QString& file, const QString& reason)
{
    return QStringLiteral("No se puede abrir la plantilla '%1': %2").arg(file, reason);
}

QString Preparing()
{
    return QStringLiteral("Preparando el reporte");
}

// Raised by TReportExport::Execute for a report without pages, before any dialog opens. Saving and
// printing have wordings of their own.
QString NothingToExport()
{
    return QStringLiteral("No hay páginas preparadas para exportar");
}

QString NothingToSave()
{
    return QStringLiteral("No hay páginas preparadas para guardar");
}

QString NothingToPrint()
{
    return QStringLiteral("No hay páginas preparadas para imprimir");
}

// `kind` is the exporter's Caption: with "PDF" the text ends in "exportar a PDF". Execute raises
// it when the dialog is off and no file name is set.
QString ExportFileMissing(const QString& kind)
{
    return QStringLiteral("Falta el nombre del archivo para exportar a %1").arg(kind);
}

// Title of the save dialog, such as "Exportar a PDF". Exporting is its counterpart for the
// progress window, "Exportando a PDF".
QString ExportTo(const QString& kind)
{
    return QStringLiteral("Exportar a %1").arg(kind);
}

QString Exporting(const QString& kind)
{
    return QStringLiteral("Exportando a %1").arg(kind);
}

QString FileNotWritten(const QString& file)
{
    return QStringLiteral("No se puede escribir el archivo '%1'").arg(file);
}

QString FileNotOpened(const QString& file)
{
    return QStringLiteral("No se puede abrir el archivo '%1'").arg(file);
}

// Kept apart from LaterVersion and FileDamaged, so the user can tell a file of another kind from
// one that is too new or broken.
QString NotAPreparedReport(const QString& file)
{
    return QStringLiteral("El archivo '%1' no es un reporte preparado").arg(file);
}

QString LaterVersion(const QString& file)
{
    return QStringLiteral("El archivo '%1' es de una versión posterior de los reportes preparados").arg(file);
}

QString FileDamaged(const QString& file)
{
    return QStringLiteral("El archivo '%1' está dañado").arg(file);
}

QString NoPrinter()
{
    return QStringLiteral("No hay ninguna impresora instalada");
}

QString PrinterNotFound(const QString& printer)
{
    return QStringLiteral("No se encuentra la impresora '%1'").arg(printer);
}

QString CannotPrint(const QString& printer)
{
    return QStringLiteral("No se puede imprimir en '%1'").arg(printer);
}

QString TextNotFound(const QString& text)
{
    return QStringLiteral("No se encontró \"%1\"").arg(text);
}

QString AtLineColumn(int line, int column, const QString& message)
{
    // The message goes in last on purpose: chained arg calls scan the text built so far, so a "%2"
    // inside a message put in earlier would be taken for the column. With 3, 14 and "falta una
    // expresión" the result is "línea 3, columna 14: falta una expresión".
    return QStringLiteral("línea %1, columna %2: %3").arg(line).arg(column).arg(message);
}

// Carries its own position, unlike UnclosedText and UnclosedFieldName, which are bare reasons.
// Wrapping it in AtLineColumn would show the position twice.
QString UnclosedComment(int line, int column)
{
    return QStringLiteral("línea %1, columna %2: comentario sin cerrar").arg(line).arg(column);
}

QString TemplateAtLine(qint64 line, const QString& message)
{
    return QStringLiteral("Plantilla de reporte, línea %1: %2").arg(line).arg(message);
}

QString TemplateStructure(const QString& message)
{
    return QStringLiteral("Plantilla de reporte: %1").arg(message);
}

QString TemplateScript(const QString& reason)
{
    return QStringLiteral("Error en el script de la plantilla: %1").arg(reason);
}

QString BadExpression(const QString& owner, const QString& source, const QString& reason)
{
    // `source` is free text from a template, so all three values go in with one call; in a chain,
    // a "%3" within it would be replaced by the reason.
    return QStringLiteral("expresión errónea en '%1' (%2): %3").arg(owner, source, reason);
}

// Adds no quotes, so it suits descriptions: AType's "un tipo" gives "se esperaba un tipo". Literal
// symbols go to ExpectedSymbol, which quotes them: se esperaba ')'.
QString Expected(const QString& what)
{
    return QStringLiteral("se esperaba %1").arg(what);
}

QString ExpectedSymbol(QLatin1String symbol)
{
    return QStringLiteral("se esperaba '%1'").arg(symbol);
}

QString UnclosedText()
{
    return QStringLiteral("texto sin cerrar");
}

QString UnclosedFieldName()
{
    return QStringLiteral("nombre de campo sin cerrar");
}

QString UnexpectedCharacter(QChar c)
{
    return QStringLiteral("carácter inesperado '%1'").arg(c);
}

QString ExpressionMissing()
{
    return QStringLiteral("falta una expresión");
}

QString UnexpectedToken(const QString& token)
{
    return QStringLiteral("'%1' inesperado").arg(token);
}

QString FieldNameExpected()
{
    return QStringLiteral("se esperaba un nombre de campo entre comillas dobles");
}

// "argumento(s)" serves for one and for several, so the count needs no plural forms.
QString BuiltInArguments(QLatin1String function, int arguments)
{
    return QStringLiteral("%1 lleva %2 argumento(s)").arg(function).arg(arguments);
}

QString ExtraAtEnd(const QString& token)
{
    return QStringLiteral("'%1' sobra al final").arg(token);
}

QString ExtraAfterEnd(const QString& token)
{
    return QStringLiteral("'%1' sobra tras 'end.'").arg(token);
}

QString DeclarationExpected()
{
    // The quoted words are keywords of the source language and stay in English; translating them
    // would tell the user to type something else.
    return QStringLiteral("se esperaba 'function' o 'procedure'");
}

QString MainBlockExpected()
{
    return QStringLiteral("se esperaba 'procedure' o el bloque principal 'begin'");
}

QString ScriptAssignment()
{
    return QStringLiteral("el script no admite asignaciones");
}

QString ProcedureRepeated(const QString& procedure)
{
    return QStringLiteral("el procedimiento '%1' está repetido").arg(procedure);
}

// From here to TheProcedureName the texts are noun phrases, without "se esperaba", to be completed
// by Expected.
QString AFieldOrVariable()
{
    return QStringLiteral("un campo o una variable tras '<'");
}

QString ADataBandName()
{
    return QStringLiteral("el nombre de una banda de datos");
}

QString AParameterName()
{
    return QStringLiteral("un nombre de parámetro");
}

QString AType()
{
    return QStringLiteral("un tipo");
}

QString TheFunctionName()
{
    return QStringLiteral("el nombre de la función");
}

QString TheResultType()
{
    return QStringLiteral("el tipo del resultado");
}

QString AStatementOrEnd()
{
    return QStringLiteral("una instrucción o 'end'");
}

QString TheProcedureName()
{
    return QStringLiteral("el nombre del procedimiento");
}

QString ReportElementExpected()
{
    // The element name stands in literal angle brackets. A widget that takes the message for rich
    // text would swallow it as a tag, so show it as plain text.
    return QStringLiteral("se esperaba el elemento <report>");
}

QString ScriptLanguage(const QString& language)
{
    return QStringLiteral("lenguaje de script '%1' no admitido").arg(language);
}

QString OnePage()
{
    return QStringLiteral("la plantilla tiene una sola página");
}

QString PageMissing()
{
    return QStringLiteral("falta el elemento <page>");
}

QString UnknownElement(QStringView element)
{
    return QStringLiteral("elemento <%1> desconocido aquí").arg(element);
}

// The attribute comes first, then the element. Both are views of the same type, so a swapped call
// compiles and blames the wrong one.
QString UnknownAttribute(QStringView attribute, QStringView element)
{
    return QStringLiteral("atributo '%1' desconocido en <%2>").arg(attribute, element);
}

QString AttributeMissing(QLatin1String attribute, QStringView element)
{
    return QStringLiteral("falta el atributo '%1' en <%2>").arg(attribute, element);
}

QString NotAMeasure(const QString& text, QLatin1String attribute)
{
    return QStringLiteral("'%1' no es una medida válida para '%2'").arg(text, attribute);
}

QString NotABoolean(const QString& text, QLatin1String attribute)
{
    return QStringLiteral("'%1' no es true ni false en '%2'").arg(text, attribute);
}

QString NotAColour(const QString& text)
{
    return QStringLiteral("'%1' no es un color").arg(text);
}

QString NotAChoice(const QString& text, QLatin1String attribute)
{
    return QStringLiteral("'%1' no es un valor válido de '%2'").arg(text, attribute);
}

QString NameRepeated(const QString& name)
{
    return QStringLiteral("el nombre '%1' está repetido").arg(name);
}

QString VariableRepeated(const QString& name)
{
    return QStringLiteral("la variable '%1' está repetida").arg(name);
}

QString MarginsTooWide()
{
    return QStringLiteral("los márgenes no dejan espacio en la página");
}

QString NotAFrameSide(const QString& side)
{
    return QStringLiteral("'%1' no es un lado del marco").arg(side);
}

QString UnknownBandType(const QString& type)
{
    return QStringLiteral("tipo de banda '%1' desconocido").arg(type);
}

// The band is named first and the data set second, matching PictureDataSetNotListed;
// DataSetNotListed has only the data set and does not say who uses it.
QString BandDataSetNotListed(const QString& band, const QString& dataSet)
{
    return QStringLiteral("la banda '%1' usa el conjunto de datos '%2', que no está en "
                          "<datasets>")
        .arg(band, dataSet);
}

QString PictureDataSetNotListed(const QString& picture, const QString& dataSet)
{
    return QStringLiteral("'%1' usa el conjunto de datos '%2', que no está en <datasets>").arg(picture, dataSet);
}

QString BadFontSize()
{
    return QStringLiteral("tamaño de letra inválido");
}

QString UnknownFontStyle(QChar style)
{
    // The accepted letters are written into the literal, so a new style letter must be added here
    // too or the hint becomes incomplete.
    return QStringLiteral("estilo de letra '%1' desconocido (B, I, U)").arg(style);
}

QString BracketMissing(const QString& memo, const QString& text)
{
    return QStringLiteral("falta ']' en el texto de '%1': %2").arg(memo, text);
}

QString BandKindRepeated(const QString& kind)
{
    return QStringLiteral("hay más de una banda de tipo %1").arg(kind);
}

QString FooterWithoutHeader(const QString& band)
{
    return QStringLiteral("el pie de grupo '%1' no tiene su cabecera de grupo").arg(band);
}

// "antes" states an order: a MasterData band placed after the detail band does not meet the
// requirement.
QString DetailWithoutMaster(const QString& band)
{
    return QStringLiteral("la banda de detalle '%1' no tiene una banda MasterData antes").arg(band);
}

QString HeaderWithoutData(const QString& band)
{
    return QStringLiteral("la cabecera de grupo '%1' no tiene banda de datos").arg(band);
}

// The child is named first, then the band that refers to it; reversed, the text would blame the
// parent for not being a Child band.
QString ChildNotAChild(const QString& child, const QString& band)
{
    return QStringLiteral("la banda hija '%1' de '%2' no es una banda Child").arg(child, band);
}

QString ChildOfTwo(const QString& band)
{
    return QStringLiteral("la banda '%1' es hija de más de una banda").arg(band);
}

// Separate from ChildOfTwo: here the band is reached from itself, there two different bands claim
// the same child.
QString ChildOfItself(const QString& band)
{
    return QStringLiteral("la banda '%1' es hija de sí misma").arg(band);
}

}  // namespace ReportMessages
