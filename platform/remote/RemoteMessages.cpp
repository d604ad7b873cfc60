/*
 * Builds the Spanish texts of the remote layer's errors from names, counts and reasons; nothing
 * here throws or keeps state. Some functions return whole sentences, others only fragments: a noun
 * phrase, or a clause in lower case without a full stop, that another function sets into its own
 * sentence. Changing the capital, the article or the ending of a fragment therefore changes each
 * message built around it.
 */
#include "RemoteMessages.h"

namespace RemoteMessages {

QString NoAppServer(const QString& className)
{
    return QStringLiteral("No hay un servidor de aplicaciones registrado con el nombre '%1'.").arg(className);
}

QString NoAppServerName()
{
    return QStringLiteral("La conexión remota no indica el nombre del servidor de aplicaciones.");
}

QString CannotConnect(const QString& server, const QString& reason)
{
    // Both texts go in with one arg call, which replaces them in a single pass: a "%2" inside the
    // server name stays as it is. Two chained calls would replace it with the reason.
    return QStringLiteral("No se pudo conectar con el servidor de aplicaciones '%1': %2").arg(server, reason);
}

QString RemoteServerPending(const QString& dataSet, const QString& path)
{
    return QStringLiteral("%1: su conexión remota '%2' todavía no existe.").arg(dataSet, path);
}

QString NoRemoteServer(const QString& dataSet)
{
    return QStringLiteral("%1: no tiene conexión remota (RemoteServer).").arg(dataSet);
}

QString ChangesBeforeRefresh(const QString& dataSet, int changes)
{
    // Chained calls fill the lowest-numbered marker left, so the data set must come before the
    // count.
    return QStringLiteral("%1: hay %2 registros con cambios sin aplicar; aplíquelos o cancélelos antes de "
                          "refrescar.")
        .arg(dataSet).arg(changes);
}

QString NoProvider(const QString& provider)
{
    return QStringLiteral("El servidor de aplicaciones no tiene el proveedor '%1'.").arg(provider);
}

QString ProviderContext(const QString& provider)
{
    return QStringLiteral("Proveedor %1").arg(provider);
}

QString ProviderReadOnly(const QString& provider)
{
    return QStringLiteral("El proveedor %1 es de solo lectura: no guarda cambios.").arg(provider);
}

QString ProviderOtherTable(const QString& provider, const QString& itsTable, const QString& table)
{
    return QStringLiteral("El proveedor %1 guarda en la tabla %2, no en %3.").arg(provider, itsTable, table);
}

QString ProviderTableNotInSchema(const QString& table, const QString& provider)
{
    return QStringLiteral("La tabla %1 del proveedor %2 no está en el esquema.").arg(table, provider);
}

QString DatabaseDescription(const QString& alias, const QString& server, const QString& protocol, const QString& user)
{
    // Grows only with the parts that are known. Alias ventas, server srv, protocol postgres and
    // user app give "base de datos 'ventas' en el servidor 'srv' (protocolo postgres, usuario
    // 'app')"; without server and user it is "base de datos 'ventas' (protocolo postgres)". There
    // is no article, because the sentences that take it write their own.
    QString s = QStringLiteral("base de datos '%1'").arg(alias);
    if (!server.isEmpty()) s += QStringLiteral(" en el servidor '%1'").arg(server);
    s += QStringLiteral(" (protocolo %1").arg(protocol);
    if (!user.isEmpty()) s += QStringLiteral(", usuario '%1'").arg(user);
    return s + u')';
}

QString UnsupportedProtocol(const QString& protocol)
{
    return QStringLiteral("Protocolo de base de datos no soportado: '%1' (se admiten sqlite y "
                          "postgres).")
        .arg(protocol);
}

QString CannotOpen(const QString& database, const QString& reason)
{
    // The article "la" agrees with "base de datos", so the first argument should be a phrase like
    // the one DatabaseDescription gives, not a bare alias.
    return QStringLiteral("No se pudo abrir la %1: %2").arg(database, reason);
}

QString CannotReopen(const QString& database, const QString& reason)
{
    return QStringLiteral("No se pudo volver a abrir la %1: %2").arg(database, reason);
}

QString NoDriverHandle(const QString& engine)
{
    return QStringLiteral("El controlador de %1 no da acceso a su conexión.").arg(engine);
}

QString ConnectionLost(const QString& database, const QString& reason)
{
    return QStringLiteral("Se perdió la conexión con la %1: %2").arg(database, reason);
}

QString ServerNotResponding()
{
    // A lower-case clause without a full stop, so it can stand after the colon of ConnectionLost.
    return QStringLiteral("el servidor no responde");
}

QString StatementTimeout(const QString& seconds)
{
    // The seconds arrive as text, so the caller decides how they are written, decimals included.
    return QStringLiteral("La consulta se canceló porque tardó más de %1 segundos; precise más las condiciones o "
                          "inténtelo más tarde.")
        .arg(seconds);
}

QString LockTimeout(const QString& seconds)
{
    return QStringLiteral("Los datos están bloqueados por otro usuario y se esperó %1 segundos; inténtelo de nuevo más "
                          "tarde.")
        .arg(seconds);
}

QString NoReasonGiven()
{
    // Takes the place of a reason after a colon, so that a message does not end in nothing.
    return QStringLiteral("la base de datos no dio el motivo");
}

QString DatabaseError(const QString& database, const QString& reason)
{
    return QStringLiteral("Error de la %1: %2").arg(database, reason);
}

QString WritingStatement()
{
    return QStringLiteral("Consulta rechazada: la base de datos la lee como una sentencia que escribe.");
}

QString NotASingleSelect(const QString& reason)
{
    // The reason follows a semicolon and closes the sentence, so it begins in lower case and
    // brings its own full stop. With EmptyQuery the end reads "solo se admite una sentencia
    // SELECT; la consulta está vacía."
    return QStringLiteral("Consulta rechazada: solo se admite una sentencia SELECT; %1").arg(reason);
}

QString EmptyQuery()
{
    return QStringLiteral("la consulta está vacía.");
}

QString StartsWith(const QString& word)
{
    return QStringLiteral("la sentencia empieza por '%1'.").arg(word);
}

QString MoreThanOneStatement()
{
    return QStringLiteral("el texto contiene más de una sentencia.");
}

QString ParameterNotWrittenWithColon(const QString& parameter)
{
    return QStringLiteral("la consulta usa el parámetro '%1'; los parámetros se escriben :NOMBRE.").arg(parameter);
}

QString ReadDifferently(const QString& text)
{
    return QStringLiteral("la consulta contiene '%1', que la base de datos podría leer de otra forma.").arg(text);
}

QString WritingWord(const QString& word)
{
    return QStringLiteral("la consulta contiene '%1'.").arg(word);
}

QString OtherSessions(const QString& name)
{
    return QStringLiteral("la consulta lee '%1', que muestra las consultas de otras sesiones.").arg(name);
}

QString SessionFunction(const QString& function)
{
    return QStringLiteral("la función '%1' actúa sobre la sesión o sobre otras sesiones.").arg(function);
}

QString Unclosed(const QString& what, qsizetype position)
{
    // With AText and position 12 this gives "La consulta tiene un texto sin cerrar a partir de la
    // posición 12." The phrase brings its article, since the sentence has none.
    return QStringLiteral("La consulta tiene %1 sin cerrar a partir de la posición %2.").arg(what).arg(position);
}

QString AText()
{
    return QStringLiteral("un texto");
}

QString AQuotedName()
{
    return QStringLiteral("un nombre entre comillas");
}

QString ABracketedName()
{
    return QStringLiteral("un nombre entre corchetes");
}

QString AComment()
{
    return QStringLiteral("un comentario");
}

QString ATextBetween(const QString& tag)
{
    // The tag is the delimiter as written in the query: "$$" gives "un texto entre $$".
    return QStringLiteral("un texto entre %1").arg(tag);
}

QString ParameterWithoutValue(const QString& parameter)
{
    return QStringLiteral("La consulta usa el parámetro '%1', que no tiene valor.").arg(parameter);
}

QString ParameterValueInvalid(const QString& parameter, const QString& reason)
{
    return QStringLiteral("El valor del parámetro '%1' no es válido: %2").arg(parameter, reason);
}

QString NoSuchColumn(const QString& column)
{
    return QStringLiteral("El resultado no tiene la columna '%1'.").arg(column);
}

QString RowIndexOutOfRange(int row)
{
    return QStringLiteral("Índice de fila fuera de rango (%1).").arg(row);
}

QString DeltaWidth(qsizetype values, qsizetype columns)
{
    // A complete sentence with its full stop; DeltaWidthOfTable says the same as a clause and
    // names the table.
    return QStringLiteral("El registro de cambios trae %1 valores para %2 columnas.").arg(values).arg(columns);
}

QString ColumnRequired(const QString& column, const QString& table)
{
    // A clause, as are the other save errors down to CannotSaveInTable: no capital and no full
    // stop, because NothingSaved or OutcomeUnknown can continue it.
    return QStringLiteral("el campo %1 de la tabla %2 no puede quedar vacío").arg(column, table);
}

QString ValueDoesNotFit(qint64 value, const QString& column, const QString& table, qint64 low, qint64 high)
{
    // Mixes single and paired calls, which works because each call takes the lowest markers left:
    // the value fills %1, column and table fill %2 and %3, then the limits fill %4 and %5. Moving
    // a call in the chain would put its argument in another place.
    return QStringLiteral("el valor %1 no cabe en el campo %2 de la tabla %3 (de %4 a "
                          "%5)")
        .arg(value).arg(column, table).arg(low).arg(high);
}

QString ValueNotAdmitted(const QString& column, const QString& table, const QString& value)
{
    return QStringLiteral("el campo %1 de la tabla %2 no admite el valor %3").arg(column, table, value);
}

QString TextTooLong(const QString& column, const QString& table, qsizetype length, int size)
{
    return QStringLiteral("el texto del campo %1 de la tabla %2 tiene %3 caracteres y caben "
                          "%4")
        .arg(column, table).arg(length).arg(size);
}

QString ValueNotValid(const QString& value, const QString& column, const QString& table)
{
    return QStringLiteral("el valor %1 no es válido para el campo %2 de la tabla %3").arg(value, column, table);
}

QString ColumnNotInTable(const QString& column, const QString& table)
{
    return QStringLiteral("la columna %1 no pertenece a la tabla %2").arg(column, table);
}

QString KeyFieldsNeeded(const QString& table, const QString& keys)
{
    // The key columns come as one text already joined, which is placed between the parentheses.
    return QStringLiteral("para guardar en la tabla %1 hacen falta los campos de su llave (%2)").arg(table, keys);
}

QString TableWithoutKey(const QString& table)
{
    return QStringLiteral("la tabla %1 no tiene llave con la que ubicar los registros").arg(table);
}

QString RowOfTable(const QString& table, const QString& key)
{
    // A masculine noun phrase, the subject or object of the row errors below: "fue eliminado" and
    // "fue modificado" agree with "registro".
    return QStringLiteral("el registro de la tabla %1 con llave %2").arg(table, key);
}

QString DeltaWidthOfTable(const QString& table, qsizetype values, qsizetype columns)
{
    return QStringLiteral("el registro de cambios de la tabla %1 trae %2 valores para %3 "
                          "columnas")
        .arg(table).arg(values).arg(columns);
}

QString KeyFieldEmpty(const QString& column, const QString& table)
{
    return QStringLiteral("el campo %1 de la llave de la tabla %2 está vacío").arg(column, table);
}

QString DeletedByOther(const QString& row)
{
    return QStringLiteral("%1 fue eliminado por otro usuario después de leerlo").arg(row);
}

QString KeyNotUnique(const QString& row)
{
    // The row goes after the colon here, since the subject of the sentence is the key.
    return QStringLiteral("la llave no identifica un único registro: %1").arg(row);
}

QString ModifiedByOther(const QString& row, const QString& column)
{
    return QStringLiteral("%1 fue modificado por otro usuario (campo %2) después de leerlo").arg(row, column);
}

QString AlreadyExists(const QString& row)
{
    // With RowOfTable for table CLIENTES and key 7 this reads "ya existe el registro de la tabla
    // CLIENTES con llave 7".
    return QStringLiteral("ya existe %1").arg(row);
}

QString ChangedWhileSaving(const QString& row)
{
    return QStringLiteral("%1 cambió mientras se guardaba").arg(row);
}

QString CannotSaveRow(const QString& table, const QString& key)
{
    return QStringLiteral("no se pudo guardar el registro de la tabla %1 con llave %2").arg(table, key);
}

QString CannotSaveInTable(const QString& table)
{
    return QStringLiteral("no se pudo guardar en la tabla %1").arg(table);
}

QString NothingSaved(const QString& reason)
{
    // Completes a clause: "el campo NOMBRE de la tabla CLIENTES no puede quedar vacío" becomes
    // "...no puede quedar vacío; no se guardó ningún cambio." A reason with its own full stop
    // would leave ".;" in the middle.
    return reason + QStringLiteral("; no se guardó ningún cambio.");
}

QString OutcomeUnknown(const QString& reason)
{
    // States neither success nor failure, so it suits a save whose end could not be confirmed;
    // NothingSaved asserts that nothing was stored, and the two must not be exchanged.
    return QStringLiteral("%1; no se sabe si los cambios quedaron guardados: vuelva a consultar antes de guardar de "
                          "nuevo.")
        .arg(reason);
}

}  // namespace RemoteMessages
