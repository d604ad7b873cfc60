/*
 * Sets up an in-memory dataset with three stored fields and a calculated one, and records what
 * happens to it in one shared log. The constructor loads the rows but does not open the dataset;
 * the test does that. take() then hands over the entries so far and restarts both log and
 * calculation count, so each step of a test can be checked alone.
 */
#include "PeopleTable.h"

PeopleTable::PeopleTable(std::vector<std::vector<Variant>> rows)
{
    ds = new TMemDataSet(&owner);
    ds->SetName(QStringLiteral("People"));
    // Fields made here exist before any open, which makes them persistent: opening binds them to
    // columns by FieldName. The component name gets a prefix, as in PeopleNAME.
    const auto make = [this](const char* fieldName, FieldType type, int size, TFieldKind kind) {
        auto* f = new TField(&owner, type, size);
        f->SetName(QStringLiteral("People") + QLatin1String(fieldName));
        f->SetFieldName(QLatin1String(fieldName));
        f->SetFieldKind(kind);
        f->SetDataSet(ds);
        return f;
    };
    id = make("ID", FieldType::Int32, 0, TFieldKind::Data);
    name = make("NAME", FieldType::Text, 20, TFieldKind::Data);
    city = make("CITY", FieldType::Text, 20, TFieldKind::Data);
    calc = make("CALC", FieldType::Text, 40, TFieldKind::Calculated);
    // Installed here and not in logEvents(), so "Calc" is logged even in tests that never ask for
    // the other events. The first default row gives Ana@Bogota.
    ds->OnCalcFields = [this](TDataSet*) {
        ++calcRuns_;
        log << QStringLiteral("Calc");
        calc->SetAsString(name->AsString() + u'@' + city->AsString());
    };
    ds->LoadData(columns(), std::move(rows));
}

std::vector<std::vector<Variant>> PeopleTable::defaultRows()
{
    return {{Variant(1), Variant(u"Ana"), Variant(u"Bogota")},
            {Variant(2), Variant(u"Luis"), Variant(u"Cali")},
            {Variant(3), Variant(u"Marta"), Variant()}};
}

QList<TColumnDef> PeopleTable::columns()
{
    return {{QStringLiteral("ID"), FieldType::Int32, 0},
            {QStringLiteral("NAME"), FieldType::Text, 20},
            {QStringLiteral("CITY"), FieldType::Text, 20}};
}

void PeopleTable::logEvents()
{
    const auto bind = [this](TDataSetNotifyEvent& e, const char* n) {
        const QString tag = QLatin1String(n);
        // The tag is captured by value because the handler runs long after bind has returned.
        e = [this, tag](TDataSet*) { log << tag; };
    };
    bind(ds->BeforeOpen, "BeforeOpen");
    bind(ds->AfterOpen, "AfterOpen");
    bind(ds->BeforeClose, "BeforeClose");
    bind(ds->AfterClose, "AfterClose");
    bind(ds->BeforeInsert, "BeforeInsert");
    bind(ds->AfterInsert, "AfterInsert");
    bind(ds->BeforeEdit, "BeforeEdit");
    bind(ds->AfterEdit, "AfterEdit");
    bind(ds->BeforePost, "BeforePost");
    bind(ds->AfterPost, "AfterPost");
    bind(ds->BeforeCancel, "BeforeCancel");
    bind(ds->AfterCancel, "AfterCancel");
    bind(ds->BeforeDelete, "BeforeDelete");
    bind(ds->AfterDelete, "AfterDelete");
    bind(ds->BeforeScroll, "BeforeScroll");
    bind(ds->AfterScroll, "AfterScroll");
    bind(ds->OnNewRecord, "OnNewRecord");
}

QStringList PeopleTable::take()
{
    QStringList out = log;
    log.clear();
    calcRuns_ = 0;
    return out;
}

std::vector<int> PeopleTable::ids()
{
    // Reading rows runs calculations; they are not what the caller is counting.
    const QStringList savedLog = log;
    const int savedRuns = calcRuns_;
    std::vector<int> out;
    for (int r = 0; r < ds->VisibleRowCount(); ++r) ds->ReadRow(r, [&] { out.push_back(id->AsInteger()); });
    // With both put back, ids() can be called between an action and take() without changing what
    // take() returns.
    log = savedLog;
    calcRuns_ = savedRuns;
    return out;
}
