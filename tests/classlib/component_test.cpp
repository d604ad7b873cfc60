// Components, the application object, references by name, handlers by name and
// the exception guard.
#include "classlib/Application.h"
#include "classlib/ComponentRef.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "classlib/HandlerBinding.h"
#include "classlib/MessageService.h"
#include "rtl/Exceptions.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// Counts how many are alive, to see what an owner frees.
struct Counted : TComponent {
    explicit Counted(TComponent* owner, const QString& name = {}) : TComponent(owner)
    {
        // The name is given after the owner is set, so the component is already in the owner's
        // list when it gets its name.
        SetName(name);
        ++alive;
    }
    ~Counted() override { --alive; }
    // Shared by all objects of the type, so a test that checks it sets it to 0 first.
    static inline int alive = 0;
};

// A root whose creation handler can fail and that checks the global is set by then.
struct Root : TComponent {
    explicit Root(TComponent* owner) : TComponent(owner)
    {
        SetName("FrmRoot");
        // The pointer is not kept: the root owns the child and frees it.
        new Counted(this, "Child");
        ++alive;
    }
    ~Root() override { --alive; }
    // Runs as part of CreateForm. It notes what the global holds at that moment and then throws if
    // the test asked for it, so the test can tell that the reference was set even when creation
    // fails.
    void DoCreate() override
    {
        seenByCreate = global;
        if (failCreate) throw Exception("creation failed");
    }
    // The variable handed to CreateForm, which writes the new root into it and empties it on
    // failure.
    static inline Root* global = nullptr;
    static inline Root* seenByCreate = nullptr;
    static inline bool failCreate = false;
    static inline int alive = 0;
};

// Stands in for the dialogs. Each text is kept with a prefix that tells which method received it,
// so a test can see both the text and the route it took.
class RecordingMessages : public MessageService {
public:
    QStringList shown;
    void ShowMessage(const QString& text) override { shown << "message:" + text; }
    int MessageBox(const QString& text, const QString&, Icon, int) override
    {
        shown << "box:" + text;
        // Answers at once, so code that asks a question does not wait for a user.
        return Ok;
    }
    void ShowException(const QString& text) override { shown << "exception:" + text; }
};

}  // namespace

// Q_INVOKABLE puts the methods into Qt's meta-object, which is what makes them reachable by name
// and parameter types.
class BaseHandlers : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    Q_INVOKABLE void FormCreate(QObject*) { calls << "base"; }
    Q_INVOKABLE void OnlyInBase(QObject*) { calls << "only base"; }
};

class DerivedHandlers : public BaseHandlers {
    Q_OBJECT
public:
    // Hides the base method of the same name; it is not virtual. Which one runs depends on the
    // search by name starting at the most derived class.
    Q_INVOKABLE void FormCreate(QObject*) { calls << "derived"; }
    // The result goes back through the text reference. The display flag tells whether the text is
    // to be shown or edited.
    Q_INVOKABLE void GetText(TField* sender, QString& text, bool display)
    {
        text = (display ? "shown " : "edited ") + sender->FieldName();
    }
    Q_INVOKABLE void AfterScroll(TDataSet* dataSet) { calls << "scrolled " + dataSet->Name(); }
};

TEST(Component, OwnerFreesWhatItOwnsAndFindsItByName)
{
    Counted::alive = 0;
    auto* owner = new Counted(nullptr, "Owner");
    auto* a = new Counted(owner, "QryNmYelvo");
    new Counted(owner, "DtsNmYelvo");
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Names are compared without regard to case.
    EXPECT_EQ(owner->FindComponent("qrynmyelvo"), a);
    EXPECT_EQ(owner->FindComponent("Nada"), nullptr);
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1) << "a freed component leaves its owner's list";
    delete owner;
    // Three objects were made. One was deleted by hand and the owner frees itself and the other,
    // so a double or missing free would not give 0.
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Component, CreateFormSetsTheReferenceBeforeCreationAndClearsItOnFailure)
{
    TApplication app;
    Root::alive = 0;
    Root::failCreate = false;
    app.CreateForm(Root::global);
    ASSERT_NE(Root::global, nullptr);
    // DoCreate already found the new root in the global, so a creation handler may use it.
    EXPECT_EQ(Root::seenByCreate, Root::global);
    EXPECT_EQ(app.FindRoot("frmroot"), Root::global);
    delete Root::global;
    EXPECT_EQ(app.FindRoot("FrmRoot"), nullptr);

    Root::failCreate = true;
    // Cleared so that a pointer found below can only come from the failing creation.
    Root::seenByCreate = nullptr;
    EXPECT_THROW(app.CreateForm(Root::global), Exception);
    EXPECT_NE(Root::seenByCreate, nullptr) << "the handler saw the reference";
    EXPECT_EQ(Root::global, nullptr);
    EXPECT_EQ(Root::alive, 0) << "the failed root was freed";
    EXPECT_EQ(app.FindRoot("FrmRoot"), nullptr);
    // The flag is static and would make later creations in other tests fail.
    Root::failCreate = false;
}

TEST(Component, ReferenceByNameBindsWhenTheRootIsCreatedAndEmptiesWhenFreed)
{
    TApplication app;
    ComponentRef<Counted> ref;
    int changes = 0;
    ref.onChanged = [&] { ++changes; };
    ref.setPath("FrmRoot.Child");
    // Nothing has that name yet. The path is remembered and is not an error.
    EXPECT_TRUE(ref.isPending());
    Root::failCreate = false;
    Root* root = nullptr;
    app.CreateForm(root);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Name(), "Child");
    EXPECT_EQ(ref->Owner(), root);
    // Frees the child together with its root, which is what the reference has to notice.
    delete root;
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.isPending()) << "waits for the next root of that name";
    app.CreateForm(root);
    EXPECT_TRUE(ref);
    // Bound, emptied and bound again make three; more notifications are allowed.
    EXPECT_GE(changes, 3);
}

TEST(Component, HandlerByNamePrefersTheDerivedHandlerAndChecksTheSignature)
{
    DerivedHandlers h;
    h.setObjectName("DtmTest");
    // The search returns a callable, which is called here with the sender as its argument.
    HandlerByName<QObject*>(&h, "FormCreate")(&h);
    HandlerByName<QObject*>(&h, "OnlyInBase")(&h);
    EXPECT_EQ(h.calls, (QStringList{"derived", "only base"}));

    // The signatures of field and dataset events, as a data module's layout binds them.
    TComponent owner;
    auto* ds = new TMemDataSet(&owner);
    ds->SetName("QryTest");
    auto* field = new TField(&owner, FieldType::Text, 2);
    field->SetFieldName("TIP_ADMF");
    field->SetDataSet(ds);
    // The QString& parameter must pass through as a reference, or the text set by the handler
    // would be lost.
    field->OnGetText = HandlerByName<TField*, QString&, bool>(&h, "GetText");
    // The handler's text is used as it is, although it is longer than the field's size of 2.
    EXPECT_EQ(field->DisplayText(), "shown TIP_ADMF");
    EXPECT_EQ(field->Text(), "edited TIP_ADMF");
    ds->AfterScroll = HandlerByName<TDataSet*>(&h, "AfterScroll");
    ds->AfterScroll(ds);
    EXPECT_EQ(h.calls.last(), "scrolled QryTest");

    // The handler takes one argument and two are asked for. The error comes when the name is
    // bound, not when the event first fires. The extra parentheses keep the comma in the template
    // arguments from splitting the macro's arguments.
    EXPECT_THROW((HandlerByName<QObject*, int>(&h, "FormCreate")), Exception);
    EXPECT_THROW(HandlerByName<QObject*>(&h, "GetText"), Exception);
    EXPECT_THROW(HandlerByName<QObject*>(&h, "Nada"), Exception);
}

TEST(Component, GuardedHandsTheExceptionToTheMessageService)
{
    TApplication app;
    RecordingMessages recorder;
    SetMessageService(&recorder);
    Guarded([] { throw EDatabaseError("El campo 'Usuario' debe tener un valor"); });
    // An exception from the standard library takes the same route as the library's own.
    Guarded([] { throw std::runtime_error("plain"); });
    Guarded([] {});
    // The recorder is a local object, so the service must stop pointing to it before the test
    // ends.
    SetMessageService(nullptr);
    EXPECT_EQ(recorder.shown,
              (QStringList{"exception:El campo 'Usuario' debe tener un valor", "exception:plain"}));
}

#include "component_test.moc"
