// What a user sees of the main form at its own size, 746 x 569, on the demo
// clients: the frame and each page, every visible control inside its parent,
// no two controls over each other and no caption cut short. Each view is
// also saved as a PNG to look at.
#include "FormFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>

namespace {

QString Plain(QString text) { return text.remove(u'&'); }

// A control drawn as one piece: none of its visible descendants is a control.
bool IsPiece(const QWidget* w)
{
    return dynamic_cast<const TComponent*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

class LookWalker {
public:
    explicit LookWalker(QWidget* root) : root_(root) { walk(root); }

    // Every problem found, one line each.
    QStringList problems;

private:
    void walk(QWidget* w)
    {
        bool hasPieces = false;
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(root_) || child->isWindow()) continue;
            if (IsPiece(child) && !w->rect().contains(child->geometry()))
                problems << QStringLiteral("%1 sale de %2").arg(child->objectName(), w->objectName());
            // A grid's own parts are the grid's business.
            if (!qobject_cast<QAbstractItemView*>(child)) walk(child);
            hasPieces = true;
        }
        if (w == root_ || !IsPiece(w)) return;
        if (!hasPieces || !containsPiece(w)) addPiece(w);
        checkText(w);
    }

    bool containsPiece(QWidget* w) const
    {
        for (QWidget* d : w->findChildren<QWidget*>())
            if (d->isVisibleTo(root_) && IsPiece(d) && !qobject_cast<QAbstractItemView*>(w)) return true;
        return false;
    }

    void addPiece(QWidget* w)
    {
        const QRect r(w->mapTo(root_, QPoint(0, 0)), w->size());
        for (const auto& [other, rect] : pieces_)
            if (r.intersects(rect) && !w->isAncestorOf(other) && !other->isAncestorOf(w))
                problems << QStringLiteral("%1 se monta sobre %2").arg(w->objectName(), other->objectName());
        pieces_.append({w, r});
    }

    void checkText(QWidget* w)
    {
        const QFontMetrics fm = w->fontMetrics();
        const auto cut = [&](const QString& what, int need, int have) {
            if (need > have) problems << QStringLiteral("%1: '%2' necesita %3 px y tiene %4").arg(w->objectName(), what).arg(need).arg(have);
        };
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            cut(l->text(), fm.horizontalAdvance(Plain(l->text())), l->contentsRect().width());
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            cut(b->text(), b->sizeHint().width(), b->width());
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
            cut(g->title(), g->minimumSizeHint().width(), g->width());
        else if (auto* t = qobject_cast<QTabBar*>(w)) {
            const int padding = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    cut(t->tabText(i), fm.horizontalAdvance(Plain(t->tabText(i))) + padding, t->tabRect(i).width());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(c);
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            cut(c->currentText(), fm.horizontalAdvance(c->currentText()), field.width());
        }
    }

    QWidget* root_;
    QList<std::pair<QWidget*, QRect>> pieces_;
};

class Look : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ShowActive();
    }

    // The view as it stands now: its problems, and a PNG of it.
    void Expect(const char* view)
    {
        QCoreApplication::processEvents();
        const QStringList problems = LookWalker(form).problems;
        EXPECT_TRUE(problems.isEmpty()) << view << ":\n" << problems.join(u'\n').toStdString();
        if (GetParam() != Backend::SQLite) return;
        QDir().mkpath(QStringLiteral(OV_FORM_OUTPUT));
        form->grab().save(QStringLiteral(OV_FORM_OUTPUT "/%1.png").arg(QString::fromLatin1(view)));
    }
};

TEST_P(Look, TheFrameWithTheGrid) { Expect("frame"); }

TEST_P(Look, EveryPageOfTheRecordArea)
{
    form->MostrarRegistro();
    const std::pair<TTabSheet*, const char*> pages[] = {
        {form->ui.TabSheet1, "TabSheet1"},   {form->ui.TabSheet2, "TabSheet2"}, {form->ui.TabSheet9, "TabSheet9"},
        {form->ui.TabSheet13, "TabSheet13"}, {form->ui.TabSheet3, "TabSheet3"},
    };
    for (auto [page, name] : pages) {
        form->ui.PageControl2->SetActivePage(page);
        Expect(name);
    }
}

// Each view of the invoice section, with the longest caption it takes.
TEST_P(Look, TheInvoiceSectionInEachOfItsViews)
{
    form->MostrarRegistro();
    for (int client : {101, 102, 103}) {
        GoTo(client);
        Expect(("TabSheet1_" + std::to_string(client)).c_str());
    }
}

OV_FORM_BACKENDS(Look);

}  // namespace
