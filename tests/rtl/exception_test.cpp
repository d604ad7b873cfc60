#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

// Each layer that passes an error on adds where it was; the user sees the
// contexts outermost first, the reason stays as raised and the kind is kept.
TEST(ExceptionContext, LayersAddTheirContextAndKeepTheKind)
{
    class ELost : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
    const auto layer = [](const QString& context, auto&& inner) {
        try {
            inner();
        } catch (Exception& e) {
            e.AddContext(context);
            throw;
        }
    };
    try {
        layer(QStringLiteral("QryCliente"), [&] {
            layer(QStringLiteral("Proveedor DtsPCliente"), [] {
                throw ELost(QStringLiteral("Se perdió la conexión"), QStringLiteral("server closed"), QStringLiteral("SELECT 1"));
            });
        });
        FAIL() << "sin error";
    } catch (const ELost& e) {
        EXPECT_EQ(e.Message(), u"QryCliente: Proveedor DtsPCliente: Se perdió la conexión");
        EXPECT_STREQ(e.what(), "QryCliente: Proveedor DtsPCliente: Se perdió la conexión");
        EXPECT_EQ(e.Reason(), u"Se perdió la conexión");
        EXPECT_EQ(e.Contexts(), QStringList({QStringLiteral("QryCliente"), QStringLiteral("Proveedor DtsPCliente")}));
        EXPECT_EQ(e.ServerMessage(), u"server closed");
        EXPECT_EQ(e.Sql(), u"SELECT 1");
    }
    const EConvertError plain(QStringLiteral("'x' no es un número"));
    EXPECT_EQ(plain.Message(), plain.Reason());
    EXPECT_TRUE(plain.Contexts().isEmpty());
}
