/*
 * Declares functions that return the Spanish error texts of the remote layer, from connecting to
 * saving. Each returns a QString and leaves throwing to its caller. Some results are whole
 * sentences and others are pieces for the parameters called reason, database, what or row, so a
 * caller has to know which kind it holds. Most parameters are plain strings, and the compiler will
 * not notice two of them exchanged.
 */
#pragma once
// The texts of the remote layer's errors, in one place, so a wording is changed once.
#include <QString>

namespace RemoteMessages {
// Connections, application servers and providers.
QString NoAppServer(const QString& className);
QString NoAppServerName();
QString CannotConnect(const QString& server, const QString& reason);
// For a data set whose connection is named by a path but does not exist yet; NoRemoteServer is for
// one that has none.
QString RemoteServerPending(const QString& dataSet, const QString& path);
QString NoRemoteServer(const QString& dataSet);
QString ChangesBeforeRefresh(const QString& dataSet, int changes);
QString NoProvider(const QString& provider);
QString ProviderContext(const QString& provider);
QString ProviderReadOnly(const QString& provider);
QString ProviderOtherTable(const QString& provider, const QString& itsTable, const QString& table);
QString ProviderTableNotInSchema(const QString& table, const QString& provider);

// The database.
QString DatabaseDescription(const QString& alias, const QString& server, const QString& protocol, const QString& user);
QString UnsupportedProtocol(const QString& protocol);
// The database parameter, here and in the functions below, is a phrase as DatabaseDescription
// builds it.
QString CannotOpen(const QString& database, const QString& reason);
QString CannotReopen(const QString& database, const QString& reason);
QString NoDriverHandle(const QString& engine);
QString ConnectionLost(const QString& database, const QString& reason);
QString ServerNotResponding();
QString StatementTimeout(const QString& seconds);
QString LockTimeout(const QString& seconds);
QString NoReasonGiven();
QString DatabaseError(const QString& database, const QString& reason);

// Query texts: what the guard and the scanner refuse.
QString WritingStatement();
// The reason is one of the clauses declared below, from EmptyQuery to SessionFunction.
QString NotASingleSelect(const QString& reason);
QString EmptyQuery();
QString StartsWith(const QString& word);
QString MoreThanOneStatement();
QString ParameterNotWrittenWithColon(const QString& parameter);
QString ReadDifferently(const QString& text);
QString WritingWord(const QString& word);
QString OtherSessions(const QString& name);
QString SessionFunction(const QString& function);
// The first argument is one of the five phrases that follow, from AText to ATextBetween.
QString Unclosed(const QString& what, qsizetype position);
QString AText();
QString AQuotedName();
QString ABracketedName();
QString AComment();
QString ATextBetween(const QString& tag);
QString ParameterWithoutValue(const QString& parameter);
QString ParameterValueInvalid(const QString& parameter, const QString& reason);

// Packets, parameters and change logs.
QString NoSuchColumn(const QString& column);
QString RowIndexOutOfRange(int row);
QString DeltaWidth(qsizetype values, qsizetype columns);

// Values a save would store, and the save itself.
QString ColumnRequired(const QString& column, const QString& table);
// The limits are inclusive in the wording: "de 0 a 255" admits both ends.
QString ValueDoesNotFit(qint64 value, const QString& column, const QString& table, qint64 low, qint64 high);
QString ValueNotAdmitted(const QString& column, const QString& table, const QString& value);
QString TextTooLong(const QString& column, const QString& table, qsizetype length, int size);
// The value comes first here but last in ValueNotAdmitted, and all three are strings.
QString ValueNotValid(const QString& value, const QString& column, const QString& table);
QString ColumnNotInTable(const QString& column, const QString& table);
QString KeyFieldsNeeded(const QString& table, const QString& keys);
QString TableWithoutKey(const QString& table);
// Its result is the row parameter of the functions below, from DeletedByOther to
// ChangedWhileSaving.
QString RowOfTable(const QString& table, const QString& key);
QString DeltaWidthOfTable(const QString& table, qsizetype values, qsizetype columns);
QString KeyFieldEmpty(const QString& column, const QString& table);
QString DeletedByOther(const QString& row);
QString KeyNotUnique(const QString& row);
QString ModifiedByOther(const QString& row, const QString& column);
QString AlreadyExists(const QString& row);
QString ChangedWhileSaving(const QString& row);
QString CannotSaveRow(const QString& table, const QString& key);
QString CannotSaveInTable(const QString& table);
// Takes a clause without a full stop and ends the sentence, as OutcomeUnknown does; a reason goes
// through one of the two, not both.
QString NothingSaved(const QString& reason);
QString OutcomeUnknown(const QString& reason);
}  // namespace RemoteMessages
