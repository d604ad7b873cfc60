// The module as the host sees it: loaded with dlopen and driven through its
// exported names, with the platform libraries shared between the two.
#include "ElfFile.h"
#include "host/CNmYelvo.h"

#include "BuildSettings.h"
#include "classlib/Application.h"
#include "classlib/DataModule.h"
#include "rtl/DynamicLibrary.h"
#include "rtl/Exceptions.h"
#include "suite/ContextValues.h"
#include "suite/DtmGnLibre.h"
#include "suite/FormaMaestro.h"
#include "server/ZNmYelvoDmr.h"
#include "common/MessageRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Built from the test program's own folder, so the result does not depend on the current
// directory, which the fixture changes.
QString modulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/CNmYelvo.ovzl"));
}

// Declares a member named like the export and fills it from the library. The leading :: picks the
// function declared in the header, so the pointer has that function's type, and #name turns the
// same word into the name to look up.
#define CNMYELVO_FUNCTION(name) decltype(&::name) name = library.Function<decltype(&::name)>(#name)

// library has to stay the first member: members are initialised in declaration order, and the
// pointers below are looked up in it.
struct Module {
    DynamicLibrary library{modulePath()};
    CNMYELVO_FUNCTION(ZOpLoadDll);
    CNMYELVO_FUNCTION(ZOpLoadDllW);
    CNMYELVO_FUNCTION(ZOpUnLoadDll);
    CNMYELVO_FUNCTION(getServerGuidNet);
    CNMYELVO_FUNCTION(getServerNameNet);
    CNMYELVO_FUNCTION(getServerPublicT);
    CNMYELVO_FUNCTION(getServerGuidNetW);
    CNMYELVO_FUNCTION(getServerNameNetW);
    CNMYELVO_FUNCTION(getServerPublicTW);
    CNMYELVO_FUNCTION(CambiarAltura);
    CNMYELVO_FUNCTION(CambiarTamano);
    CNMYELVO_FUNCTION(CambiarTamanoW);
};

// protocol, alias, server, user, password, company, extra parameters, version;date
using Texts = std::array<const char16_t*, 8>;

// Every test opens the library afresh and closes it again, as a host does,
// with the application server registered as the host registers it and a demo
// database of its own in a folder of its own (the alias "demo.sqlite").
class ModuleTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the library is already open here. Moving to
    // the temporary folder makes the relative alias "demo.sqlite" a file of this test alone.
    ModuleTest()
    {
        RegisterZNmYelvoDmr();
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    // Leaves the folder before folder_ is destroyed and removes it.
    ~ModuleTest() override { QDir::setCurrent(previous_); }
    // Runs before the members are destroyed, while the library and the application that owns the
    // roots both exist. A test that has already unloaded may still come through here, since a
    // second unload does nothing.
    void TearDown() override { m.ZOpUnLoadDll(); }

    std::uint32_t loadW(const Texts& t)
    {
        return m.ZOpLoadDllW(0, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
    }
    // The load most tests use: the sqlite protocol, user ADMIN and company "1", which creates the
    // main form without a message.
    std::uint32_t load() { return loadW({u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"1", u"", u"20.0.2.2;"}); }
    // The load's result is a window id. The answer is null when no widget has that id or when the
    // widget is of another class.
    static TfrmFormaMaestro* form(std::uint32_t handle)
    {
        return dynamic_cast<TfrmFormaMaestro*>(QWidget::find(WId(handle)));
    }
    // The names come in the order the application holds its components, so comparing them with
    // kFourRoots checks the order as well as the presence.
    static QStringList roots()
    {
        QStringList names;
        for (int i = 0; i < Application->ComponentCount(); ++i) names << Application->Components(i)->Name();
        return names;
    }

    QTemporaryDir folder_;
    QString previous_;
    MessageRecorder messages_;
    TApplication app;
    // Declared last, so it is built after the application and destroyed before it.
    Module m;
};

// The order in which a load creates its roots; the main form is the third.
const QStringList kFourRoots{"DtmGnLibre", "DtmNmYelvo", "FrmNmYelvo", "Captura"};

// ---- the load's context values -------------------------------------------

struct LoadCase {
    const char* name;
    Texts args;
    // protocol, alias, server, user, password, company, extra parameters, version, date
    std::array<const char16_t*, 9> values;
    std::optional<QStringList> items;  // the new item list; none: the earlier list stays
    const char* shown = nullptr;       // what the main form's creation reports, if it fails
};

// Chooses the export under test: ZOpLoadDllW takes plain UTF-16 pointers, ZOpLoadDll takes strings
// that carry their length.
enum class Flavour { Utf16Pointers, SystemWideStrings };

class LoadCases : public ModuleTest, public ::testing::WithParamInterface<std::tuple<LoadCase, Flavour>> {
protected:
    std::uint32_t loadAs(Flavour flavour, const Texts& t)
    {
        if (flavour == Flavour::Utf16Pointers) return loadW(t);
        std::array<SysWidePtr, 8> s;
        // A null text becomes a null string, so the case with null pointers passes nulls through
        // both exports. An empty text becomes null too in this flavour.
        for (std::size_t i = 0; i < t.size(); ++i)
            s[i].reset(SysWideAlloc(t[i] ? QString::fromUtf16(t[i]) : QString()));
        // The strings are lent through get(); s keeps ownership and frees them on return, after
        // the loop below has compared them.
        const std::uint32_t handle = m.ZOpLoadDll(0, s[0].get(), s[1].get(), s[2].get(), s[3].get(), s[4].get(),
                                                  s[5].get(), s[6].get(), s[7].get());
        // The caller's strings are still its own.
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(SysWideToString(s[i].get()), t[i] ? QString::fromUtf16(t[i]) : QString());
        return handle;
    }
};

// A null pointer becomes a null QString, which compares equal to an empty one, so the tables may
// leave a value out where empty text is expected.
QString text(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

TEST_P(LoadCases, WritesTheContextValuesAndCreatesTheFourRoots)
{
    const auto& [c, flavour] = GetParam();
    // A list with known contents shows whether the load replaced it. The exchange stores the new
    // list and hands back the old one to be deleted, as the global is a plain pointer.
    auto* earlier = new StringList{QStringLiteral("anterior")};
    delete std::exchange(gSlParams, earlier);

    const std::uint32_t handle = loadAs(flavour, c.args);

    const QString got[] = {gStProtocolo, gStAliasCnx, gStParSrv, gStParUsu, gStParPas,
                           gStParEmp, gStParHpv, gStVersionCliente, gStFechaCliente};
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(got[i], text(c.values[i])) << "value " << i;
    // With expected items the list must be a different object. Without them it must be the very
    // same object with its line untouched, not an equal copy.
    if (c.items) {
        EXPECT_NE(gSlParams, earlier);
        EXPECT_EQ(gSlParams->lines(), *c.items);
    } else {
        EXPECT_EQ(gSlParams, earlier);
        EXPECT_EQ(gSlParams->lines(), QStringList{QStringLiteral("anterior")});
    }
    EXPECT_EQ(gStServerGUID, QStringLiteral("{A42F8E3B-9FB1-4922-9AB5-BBE20D953239}"));
    EXPECT_EQ(gStServerName, QStringLiteral("ZNmYelvo.ZNmYelvoDmr"));
    EXPECT_EQ(gStServerGUIDNet, QStringLiteral("{8E08B367-66F8-4B65-820D-460BEE590E4C}"));
    EXPECT_EQ(gStServerNameNet, QStringLiteral("ZNmYelvoBD.ZNmYelvo"));
    EXPECT_EQ(gStPublicKeyToken, QStringLiteral(CNMYELVO_PUBLIC_KEY_TOKEN));

    EXPECT_EQ(roots(), kFourRoots);
    // Asserted before the handle is used, and also for cases that report an error: a failure in
    // the main form's creation still leaves a form behind the handle.
    ASSERT_NE(form(handle), nullptr);
    EXPECT_EQ(form(handle)->Name(), QStringLiteral("FrmNmYelvo"));
    // A failing case must show exactly one message; the size is asserted first because the next
    // line reads element 0.
    if (c.shown) {
        ASSERT_EQ(messages_.shown.size(), 1);
        EXPECT_TRUE(messages_.shown[0].contains(QString::fromUtf8(c.shown))) << messages_.shown[0].toStdString();
    } else {
        EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    }
}

const LoadCase kLoadCases[] = {
    {"NullPointers", {}, {}, std::nullopt, "no tiene empresas"},
    {"TextsAsTheyCome",
     {u"sqlite", u" Alias ", u"srv", u"ADMIN", u"clave", u"01", u"", u"20.0.2.2;15/03/2024"},
     {u"sqlite", u" Alias ", u"srv", u"ADMIN", u"clave", u"01", u"", u"20.0.2.2", u"15/03/2024"},
     std::nullopt},
    {"BlankExtraParametersAreKept",
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"  \t ", u""},
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"  \t ", u"", u""},
     std::nullopt},
    {"ExtraParametersAreSplit",
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"x \"AND COD_CLIE > 0\" y", u""},
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"AND COD_CLIE > 0", u"", u""},
     QStringList{"x", "y"}},
    {"VersionWithoutSemicolon",
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u"20.0.2.2"},
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u"20.0.2.2", u""},
     std::nullopt},
    {"OnlyADate",
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u";15/03/2024"},
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u"", u"15/03/2024"},
     std::nullopt},
    {"BlanksAroundTheSemicolonStay",
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u" 20.0 ; 15/03 "},
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u" 20.0 ", u" 15/03 "},
     std::nullopt},
    // The date ends at a second semicolon.
    {"TextAfterASecondSemicolonIsNoDate",
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u"20.0;15/03/2024;x"},
     {u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"", u"", u"20.0", u"15/03/2024"},
     std::nullopt},
};

// Eight rows in two flavours make 16 tests, so both exports must give the same results.
INSTANTIATE_TEST_SUITE_P(
    Load, LoadCases,
    ::testing::Combine(::testing::ValuesIn(kLoadCases),
                       ::testing::Values(Flavour::Utf16Pointers, Flavour::SystemWideStrings)),
    [](const auto& info) {
        // GoogleTest needs unique names made of letters, digits and underscores; the ending keeps
        // the two flavours of one row apart.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Flavour::Utf16Pointers ? "_W" : "_SysWide");
    });

// ---- lifetime ---------------------------------------------------------------

TEST_F(ModuleTest, UnloadFreesWhatTheLoadCreatedOnceAndNothingElse)
{
    // A component of the host's own in the same application would expose an unload that clears the
    // whole list instead of the four roots.
    TDataModule* hostsOwn = nullptr;
    app.CreateForm(hostsOwn);
    hostsOwn->SetName(QStringLiteral("DelAnfitrion"));

    // An unload with nothing loaded has no effect.
    m.ZOpUnLoadDll();
    EXPECT_EQ(roots(), QStringList{"DelAnfitrion"});

    load();
    EXPECT_EQ(roots(), QStringList{"DelAnfitrion"} + kFourRoots);
    m.ZOpUnLoadDll();
    EXPECT_EQ(roots(), QStringList{"DelAnfitrion"});
    EXPECT_EQ(DtmGnLibre, nullptr);
    // The pointers were cleared by the first unload, so this one finds nothing to free a second
    // time.
    m.ZOpUnLoadDll();
    EXPECT_EQ(roots(), QStringList{"DelAnfitrion"});
}

TEST_F(ModuleTest, ASecondLoadIsRefusedAndTheFirstStaysAsItWas)
{
    // The server text marks which load wrote the context values. Finding "primero" afterwards
    // shows that the second load was refused before it wrote its own.
    const std::uint32_t first = loadW({u"sqlite", u"demo.sqlite", u"primero", u"ADMIN", u"", u"", u"", u""});
    TfrmFormaMaestro* f = form(first);
    try {
        loadW({u"sqlite", u"demo.sqlite", u"segundo", u"ADMIN", u"", u"", u"", u""});
        FAIL() << "the second load was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ya está cargado"))) << e.what();
    }
    EXPECT_EQ(gStParSrv, QStringLiteral("primero"));
    EXPECT_EQ(roots(), kFourRoots);
    EXPECT_EQ(form(first), f);

    // The refusal lasts only while the module is loaded: after an unload the next load is
    // accepted.
    m.ZOpUnLoadDll();
    const std::uint32_t again = load();
    ASSERT_NE(form(again), nullptr);
    EXPECT_EQ(roots(), kFourRoots);
}

TEST_F(ModuleTest, TheMainFormIsTheModulesOwnFittedToTheBaseForm)
{
    // Both globals are reset first, so the values checked at the end must come from this load and
    // not from an earlier test.
    gStNombProg.clear();
    gByParametro = 0;
    TfrmFormaMaestro* f = form(load());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_EQ(f->Caption(), QStringLiteral("GESTION ADMON. DE REC. HUMANOS - Nómina - Parámetros de Facturación"));
    EXPECT_EQ(f->ClientWidth(), 746);
    EXPECT_EQ(f->ClientHeight(), 569);
    EXPECT_TRUE(f->OnCreate);
    EXPECT_FALSE(f->OnClose) << "the base form's close handler is removed on this form";
    EXPECT_EQ(gStNombProg, QStringLiteral("ZNmYelvo"));
    EXPECT_EQ(gByParametro, 3);
}

TEST_F(ModuleTest, AFailureOfTheMainFormsCreationIsShownAndTheFourRootsStayForTheUnload)
{
    // Two ways for the main form to fail: a protocol that is not supported, and a user who has no
    // companies.
    const struct {
        const char* name;
        Texts args;
        const char* shown;
    } cases[] = {
        {"protocolo", {u"nada", u"demo.sqlite", u"", u"ADMIN", u"", u"1", u"", u""}, "Protocolo de base de datos no soportado"},
        {"usuario", {u"sqlite", u"demo.sqlite", u"", u"NADIE", u"", u"1", u"", u""}, "El usuario NADIE no tiene empresas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the second case would count the first one's message too.
        messages_.shown.clear();
        const std::uint32_t handle = loadW(c.args);
        ASSERT_EQ(messages_.shown.size(), 1) << messages_.shown.join(u'\n').toStdString();
        EXPECT_TRUE(messages_.shown[0].contains(QString::fromUtf8(c.shown))) << messages_.shown[0].toStdString();
        EXPECT_EQ(roots(), kFourRoots);
        EXPECT_NE(form(handle), nullptr);
        // Needed inside the loop, because a load over a loaded module is refused.
        m.ZOpUnLoadDll();
        EXPECT_TRUE(roots().isEmpty());
    }
}

// ---- identity -------------------------------------------------------------

TEST_F(ModuleTest, IdentityAnswersTheSameBeforeALoadAndAfterTheUnload)
{
    // The two forms of one identity function with the text both must give. The plain form replaces
    // the string in the caller's variable; the wide form returns a pointer and stores the same
    // pointer through its argument.
    struct Pair {
        decltype(m.getServerGuidNet) plain;
        decltype(m.getServerGuidNetW) wide;
        QString text;
    };
    const Pair pairs[] = {
        {m.getServerGuidNet, m.getServerGuidNetW, QStringLiteral("{8E08B367-66F8-4B65-820D-460BEE590E4C}")},
        {m.getServerNameNet, m.getServerNameNetW, QStringLiteral("ZNmYelvoBD.ZNmYelvo")},
        {m.getServerPublicT, m.getServerPublicTW, QStringLiteral(CNMYELVO_PUBLIC_KEY_TOKEN)},
    };
    // The pointer each wide function gave the first time. Later rounds must give it again, so a
    // host may keep it across a load and an unload.
    std::array<const char16_t*, 3> addresses{};
    // One round of questions, run before the load, while loaded and after the unload; the answers
    // must not depend on that state.
    const auto ask = [&](const char* when) {
        for (std::size_t i = 0; i < std::size(pairs); ++i) {
            SCOPED_TRACE(std::string(when) + " " + pairs[i].text.toStdString());
            const char16_t* stored = nullptr;
            const char16_t* returned = pairs[i].wide(&stored);
            EXPECT_EQ(returned, stored);
            EXPECT_EQ(QString::fromUtf16(returned), pairs[i].text);
            if (!addresses[i]) addresses[i] = returned;
            EXPECT_EQ(returned, addresses[i]);

            // The variable starts with a text of its own to show that the call replaces it. The
            // new string belongs to the caller, who frees it below.
            SysWideString result = SysWideAlloc(QStringLiteral("lo que había"));
            pairs[i].plain(&result);
            EXPECT_EQ(SysWideToString(result), pairs[i].text);
            SysWideFree(result);
        }
    };
    ask("before the load");
    load();
    ask("loaded");
    m.ZOpUnLoadDll();
    ask("after the unload");

    // Without a result variable they write nothing and allocate nothing.
    for (const Pair& p : pairs) {
        // The wide form still returns its text when there is no variable to store it in.
        EXPECT_EQ(QString::fromUtf16(p.wide(nullptr)), p.text);
        p.plain(nullptr);
    }
}

// ---- size -----------------------------------------------------------------

// A runtime string whose header lies in a page that cannot be read: looking at
// its length ends the test program.
class UnreadableRuntimeString {
public:
    UnreadableRuntimeString()
    {
        // Two neighbouring pages, of which the next call closes the first. The second stays
        // readable and filled with zeros.
        pages_ = static_cast<char*>(mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(pages_, page_, PROT_NONE);
    }
    ~UnreadableRuntimeString() { munmap(pages_, 2 * page_); }
    // The characters start exactly on the page boundary, so the count and length in front of them
    // fall in the closed page.
    RuntimeString get() const { return reinterpret_cast<RuntimeString>(pages_ + page_); }

private:
    // Declared before pages_ and set before the constructor's body, which needs it for the sizes
    // it maps and protects.
    const std::size_t page_ = std::size_t(sysconf(_SC_PAGESIZE));
    char* pages_;
};

TEST_F(ModuleTest, SizeExportsSizeTheMainForm)
{
    TfrmFormaMaestro* f = form(load());
    m.CambiarTamano(800, 600);
    EXPECT_EQ(f->size(), QSize(800, 600));
    m.CambiarAltura(300);
    EXPECT_EQ(f->size(), QSize(800, 300));
    // The blank in front of 480 is accepted by the conversion.
    RuntimeStringPtr w(RuntimeStringNew(QStringLiteral("640"))), h(RuntimeStringNew(QStringLiteral(" 480")));
    m.CambiarTamanoW(w.get(), h.get());
    EXPECT_EQ(f->size(), QSize(640, 480));
    // The call borrows its strings: the count is still the caller's single reference.
    EXPECT_EQ(RuntimeStringRefCount(w.get()), 1);
}

TEST_F(ModuleTest, CambiarTamanoWRaisesOnAFirstTextThatIsNoNumberWithoutReadingTheSecond)
{
    TfrmFormaMaestro* f = form(load());
    const QSize before = f->size();
    RuntimeStringPtr w(RuntimeStringNew(QStringLiteral("ancho")));
    UnreadableRuntimeString h;
    try {
        // Reading the length of h would end the program, so reaching the catch shows that the
        // first text is converted before the second is looked at.
        m.CambiarTamanoW(w.get(), h.get());
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'ancho'"))) << e.what();
    }
    // The second text ends in the letter O, not a zero. The first converts, yet the size checked
    // below is unchanged, so nothing is applied until both texts are numbers.
    RuntimeStringPtr ok(RuntimeStringNew(QStringLiteral("640"))), bad(RuntimeStringNew(QStringLiteral("48O")));
    EXPECT_THROW(m.CambiarTamanoW(ok.get(), bad.get()), EConvertError);
    // Null is the empty text, which is no number either.
    EXPECT_THROW(m.CambiarTamanoW(nullptr, ok.get()), EConvertError);
    EXPECT_EQ(f->size(), before);
}

TEST_F(ModuleTest, SizeExportsWithoutAMainFormChangeNothing)
{
    // Tried before a first load and again after an unload, the two states in which there is no
    // main form.
    m.CambiarTamano(800, 600);
    m.CambiarAltura(300);
    load();
    m.ZOpUnLoadDll();
    m.CambiarTamano(800, 600);
    RuntimeStringPtr w(RuntimeStringNew(QStringLiteral("x")));
    // The texts are converted even with no form to size, so a bad number raises here as well.
    EXPECT_THROW(m.CambiarTamanoW(w.get(), nullptr), EConvertError);
}

// ---- the file ---------------------------------------------------------------

TEST(ModuleFile, ExportsTheTwelveFunctionsAndNothingElse)
{
    // Reads the names from the file itself, so an export added by accident shows up although no
    // test calls it.
    QStringList names = ElfFile(modulePath()).ExportedSymbols();
#ifdef OV_SANITIZE
    // UBSan's type check makes the type information of the classes it checks visible.
    names.removeIf([](const QString& n) { return n.startsWith(u"_ZTI") || n.startsWith(u"_ZTS"); });
#endif
    // The order is by character code, capitals before small letters, which is why the getServer
    // names close the expected list.
    names.sort();
    EXPECT_EQ(names, QStringList({"CambiarAltura", "CambiarTamano", "CambiarTamanoW", "ZOpLoadDll", "ZOpLoadDllW",
                                  "ZOpUnLoadDll", "getServerGuidNet", "getServerGuidNetW", "getServerNameNet",
                                  "getServerNameNetW", "getServerPublicT", "getServerPublicTW"}));
}

TEST(ModuleFile, CarriesItsVersionInformation)
{
    const QList<ElfNote> notes = ElfFile(modulePath()).Notes(".note.ovzl.version");
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].owner, "OVZL");
    EXPECT_EQ(notes[0].type, 1u);
    QMap<QString, QString> entries;
    // The description is UTF-8 text with one key=value entry to a line.
    for (const QString& line : QString::fromUtf8(notes[0].description).split(u'\n', Qt::SkipEmptyParts)) {
        // The cut is at the first equals sign, so a value may contain others.
        const qsizetype eq = line.indexOf(u'=');
        // Null characters are dropped from the value, since one closing the description would
        // otherwise stay in the last entry and break the comparison.
        entries.insert(line.left(eq), line.mid(eq + 1).remove(QChar(0)));
    }
    EXPECT_EQ(entries.value("FileDescription"), QStringLiteral("Parámetros de Facturación"));
    EXPECT_EQ(entries.value("FileVersion"), QStringLiteral("20.0.2.2"));
    EXPECT_EQ(entries.value("ProductVersion"), QStringLiteral("20.0.0.0"));
    EXPECT_EQ(entries.value("Comments"), QStringLiteral("CNmYelvo"));
}

}  // namespace
