// Field values: conversions, ranges, single-byte text, validation and text events.
#include "PeopleTable.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <gtest/gtest.h>

namespace {

// One open, editing record with a field of the given type.
struct OneField {
    // The field is attached and the data loaded before Open. The one row holds Null and is already
    // in edit state, so a test can write at once. Both objects are created with owner as their
    // parent, and nothing here deletes them directly.
    OneField(FieldType type, int size = 0)
    {
        ds = new TMemDataSet(&owner);
        f = new TField(&owner, type, size);
        f->SetFieldName("F");
        f->SetDisplayLabel("Valor");
        f->SetDataSet(ds);
        // The column repeats the field's name, type and size, so that the field finds a matching
        // column when the dataset opens.
        ds->LoadData({{"F", type, size}}, {{Variant()}});
        ds->Open();
        ds->Edit();
    }
    TComponent owner;
    TMemDataSet* ds;
    TField* f;
};

// Runs f and returns the message of the Exception it raises, or an empty string when it raises
// none. The tables below can therefore compare acceptance and refusal in one check. Anything not
// derived from Exception passes through and fails the test.
QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

}  // namespace

TEST(Field, RangesOfIntegersAndLimits)
{
    struct Case {
        FieldType type;
        // Both zero means no limits of its own: Float accepts 250 with 0 and 0, and Int16 falls
        // back to the range of its type.
        double min, max;
        Variant value;
        QString refusal;  // empty: accepted
    };
    // Limits are inclusive: 0 and 100 pass while 100.0001 does not. Text is converted before the
    // range check, so "-32769" gets the range message. In the last row the field's own 1 to 12
    // replaces the type's range in the message.
    const std::vector<Case> cases = {
        {FieldType::Int16, 0, 0, Variant(-32768), {}},
        {FieldType::Int16, 0, 0, Variant(32767), {}},
        {FieldType::Int16, 0, 0, Variant(32768),
         "'32768' no es un valor válido para el campo 'Valor'. El rango permitido es de -32768 a 32767"},
        {FieldType::Int16, 0, 0, Variant(u"-32769"),
         "'-32769' no es un valor válido para el campo 'Valor'. El rango permitido es de -32768 a 32767"},
        {FieldType::Int32, 0, 0, Variant(qint64(70000)), {}},
        {FieldType::Int32, 0, 0, Variant(qint64(3000000000LL)),
         "'3000000000' no es un valor válido para el campo 'Valor'. El rango permitido es de -2147483648 a 2147483647"},
        {FieldType::Float, 0, 100, Variant(100.0), {}},
        {FieldType::Float, 0, 100, Variant(0.0), {}},
        {FieldType::Float, 0, 100, Variant(100.0001),
         "'100.0001' no es un valor válido para el campo 'Valor'. El rango permitido es de 0 a 100"},
        {FieldType::Float, 0, 100, Variant(-1.0),
         "'-1' no es un valor válido para el campo 'Valor'. El rango permitido es de 0 a 100"},
        {FieldType::Float, 0, 0, Variant(250.0), {}},
        {FieldType::Int16, 1, 12, Variant(13),
         "'13' no es un valor válido para el campo 'Valor'. El rango permitido es de 1 a 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.AsString().toStdString());
        OneField t(c.type);
        t.f->SetMinValue(c.min);
        t.f->SetMaxValue(c.max);
        // 5 lies inside the limits of every case, including 1 to 12, so this write passes and
        // leaves a known old value for the refusal check.
        t.f->SetAsInteger(5);
        const QString msg = messageOf([&] { t.f->SetValue(c.value); });
        EXPECT_EQ(msg, c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(t.f->AsInteger(), 5) << "a refused value leaves the old one";
        }
    }
}

TEST(Field, TextConversionsByType)
{
    struct Case {
        FieldType type;
        int size;
        QString text;
        // For a refused text this stays Null and is not compared.
        Variant stored;
        QString refusal;
    };
    // A date typed without a time is stored as midnight.
    const QDateTime newYear(QDate(2024, 12, 31), QTime(0, 0));
    // Text longer than the field is cut, so "abcdefgh" at size 5 becomes "abcde". A character
    // outside the single-byte set becomes one question mark per UTF-16 unit: one for the euro
    // sign, two for the emoji. Empty text is stored as Null, and Fixed text is neither padded nor
    // trimmed here.
    const std::vector<Case> cases = {
        {FieldType::Int32, 0, "12", Variant(12), {}},
        {FieldType::Int32, 0, " 12 ", Variant(12), {}},
        {FieldType::Int32, 0, "", Variant(), {}},
        {FieldType::Int32, 0, "12.5", Variant(), "'12.5' no es un valor entero válido para el campo 'Valor'"},
        {FieldType::Int16, 0, "abc", Variant(), "'abc' no es un valor entero válido para el campo 'Valor'"},
        {FieldType::Float, 0, "1.25", Variant(1.25), {}},
        {FieldType::Float, 0, "uno", Variant(), "'uno' no es un número válido para el campo 'Valor'"},
        {FieldType::DateTime, 0, "31/12/2024", Variant(newYear), {}},
        {FieldType::DateTime, 0, "31/13/2024", Variant(), "'31/13/2024' no es una fecha válida para el campo 'Valor'"},
        {FieldType::Text, 5, "abcdefgh", Variant(u"abcde"), {}},
        {FieldType::Text, 10, QString::fromUtf8("ñandú€ 😀"), Variant(QString::fromUtf8("ñandú? ??")), {}},
        {FieldType::Fixed, 5, "ab", Variant(u"ab"), {}},
        {FieldType::Fixed, 3, "a  ", Variant(u"a  "), {}},
        {FieldType::Text, 5, "", Variant(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        OneField t(c.type, c.size);
        const QString msg = messageOf([&] { t.f->SetText(c.text); });
        EXPECT_EQ(msg, c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(t.f->Value(), c.stored);
            // Checked apart from the value, so the result does not hang on how Variant equality
            // treats Null and empty text.
            EXPECT_EQ(t.f->IsNull(), c.stored.IsNull());
        }
    }
}

// Reading needs no edit state. A Null gives the neutral value of each getter, while text that is
// no number throws instead of turning into 0.
TEST(Field, GettersOfNullAndFixedText)
{
    PeopleTable t({{Variant(1), Variant(u"Ana  "), Variant()}});
    t.ds->Open();
    EXPECT_EQ(t.city->AsString(), "");
    EXPECT_EQ(t.city->AsInteger(), 0);
    EXPECT_EQ(t.city->AsFloat(), 0.0);
    EXPECT_FALSE(t.city->AsDateTime().isValid());
    EXPECT_FALSE(t.city->AsBoolean());
    EXPECT_EQ(t.name->AsString(), "Ana  ") << "stored text is kept as it is";
    EXPECT_THROW(t.name->AsInteger(), EConvertError);
}

TEST(Field, ValidateSeesTheNewValueAndRejectionKeepsTheOld)
{
    PeopleTable t;
    t.ds->Open();
    t.ds->Edit();
    // Written before the handlers are attached, so this 5 is neither recorded nor counted.
    t.id->SetAsInteger(5);
    // The readings are copied during the call, because the field holds something else once a value
    // is rejected or replaced.
    struct Seen {
        bool isNull;
        int asInteger;
        Variant asVariant;
        QString text;
    };
    std::vector<Seen> seen;
    t.id->OnValidate = [&](TField* f) {
        seen.push_back({f->IsNull(), f->AsInteger(), f->AsVariant(), f->AsString()});
        // Thrown after the reading is recorded, so the rejected 13 still shows up as seen[1].
        if (f->AsInteger() == 13) throw Exception("trece no");
    };
    int changes = 0;
    t.id->OnChange = [&](TField* f) {
        ++changes;
        EXPECT_EQ(f->AsInteger(), 7);
    };
    t.id->SetAsInteger(7);
    EXPECT_THROW(t.id->SetAsInteger(13), Exception);
    EXPECT_EQ(t.id->AsInteger(), 7);
    EXPECT_EQ(t.ds->State(), TDataSetState::Edit);
    // The handler expects 7, so it is removed before Clear empties the field. OnValidate stays and
    // sees the Null as its third call.
    t.id->OnChange = nullptr;
    t.id->Clear();
    // An ASSERT, because the lines below index seen up to 2.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].asInteger, 7);
    EXPECT_EQ(seen[0].asVariant, Variant(7));
    EXPECT_EQ(seen[0].text, "7");
    EXPECT_EQ(seen[1].asInteger, 13);
    EXPECT_TRUE(seen[2].isNull);
    EXPECT_EQ(changes, 1) << "no OnChange for a rejected value";
    EXPECT_TRUE(t.id->IsNull());
    t.ds->Cancel();
    // Cancel goes back to the loaded 1, not to the 5 or 7 written during the edit.
    EXPECT_EQ(t.id->AsInteger(), 1);
}

TEST(Field, WritesOutsideEditingAreRefused)
{
    PeopleTable t;
    t.name->SetDisplayLabel("Usuario");
    t.ds->Open();
    // The message names the field by its display label, not by its field name.
    EXPECT_EQ(messageOf([&] { t.name->SetAsString("X"); }),
              "No se puede modificar el campo 'Usuario': el conjunto de datos no está en modo de edición ni de inserción");
    // With editing on, the refusals below come from the field itself and no longer from the
    // dataset's state.
    t.ds->Edit();
    EXPECT_THROW(t.calc->SetAsString("X"), EDatabaseError) << "calculated fields are written by the calculation only";
    t.city->SetReadOnly(true);
    EXPECT_THROW(t.city->SetAsString("X"), EDatabaseError);
    EXPECT_EQ(t.city->AsString(), "Bogota");
}

TEST(Field, TextEventsAndDisplayFormat)
{
    OneField t(FieldType::Float);
    // The format shapes DisplayText only; Text, the form meant for editing, stays ungrouped and
    // without padded decimals.
    t.f->SetDisplayFormat("###,###,##0.0000");
    t.f->SetAsFloat(1234.5);
    EXPECT_EQ(t.f->DisplayText(), "1,234.5000");
    EXPECT_EQ(t.f->Text(), "1234.5");

    OneField s(FieldType::Text, 2);
    s.f->OnGetText = [](TField* f, QString& text, bool display) {
        text = (display ? "show:" : "edit:") + f->AsString();
    };
    // The handler takes the place of the normal assignment. Its SetAsString must not come back
    // through OnSetText, or the call would never end. Plain assignment would have cut "ns: Nomina"
    // to "ns", so the capital NS shows that the handler did the work.
    s.f->OnSetText = [](TField* f, const QString& text) {
        if (SameText(text.left(2), "NS")) f->SetAsString("NS");
        else f->Clear();
    };
    s.f->SetText("ns: Nomina");
    EXPECT_EQ(s.f->AsString(), "NS");
    EXPECT_EQ(s.f->DisplayText(), "show:NS");
    EXPECT_EQ(s.f->Text(), "edit:NS");
    s.f->SetText("XX");
    EXPECT_TRUE(s.f->IsNull());
}

// The label falls back to the field name. Index counts from 0, while FieldNo counts the data
// columns from 1 and is read after Open, so CITY has 2 and 3. A calculated field has no column and
// reports 0.
TEST(Field, DefinitionDefaults)
{
    PeopleTable t;
    EXPECT_EQ(t.name->DisplayLabel(), "NAME");
    EXPECT_EQ(t.name->ProviderFlags(), kDefaultProviderFlags);
    EXPECT_EQ(t.city->Index(), 2);
    EXPECT_EQ(t.owner.FindComponent("PeopleCITY"), t.city);
    t.ds->Open();
    EXPECT_EQ(t.city->FieldNo(), 3);
    EXPECT_EQ(t.calc->FieldNo(), 0);
}
