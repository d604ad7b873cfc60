#pragma once
// The texts of the module's errors and warnings, in one place, so a wording is changed once.
#include <QString>

namespace ModuleMessages {
QString ModuleAlreadyLoaded();
QString FieldMissing(const QString& name);
QString LookupButtonMissing(const QString& name);

// The data module's rules.
QString ConceptNotFound();
QString PrototypeNotFound();
QString ProvisionNotFound(int code);
QString ValueNotValid(const QString& value);
QString ValueNotValid();
QString BreakdownSumDiffers();
QString InvoiceFormatNotFound(const QString& code);
QString NumberingPrefixNotFound(const QString& sequence);

// The lookup dialog: a lookup button's settings that do not fit its query.
QString LookupAlreadyOpen();
QString TitlesMissing();
QString VariableLineEmpty(int line);
QString VariableNotInQuery(const QString& variable);
QString DestinationLineEmpty(int line);
QString LookUpFieldNotInQuery(const QString& button, const QString& field);
}  // namespace ModuleMessages
