/*
 * Computes a control's tab position by numbering the window's focus chain from 0 and ranking the
 * parent's direct children by the lowest number in each child or its descendants. Children in
 * which nothing takes focus are left out. The result is -1 without a parent or when w itself was
 * left out.
 */
#include "Control.h"

#include <QHash>
#include <algorithm>

namespace {

// The first place in the focus chain that w or one of its descendants takes.
int chainKey(const QWidget* w, const QHash<const QWidget*, int>& chain)
{
    int key = -1;
    auto consider = [&](const QWidget* x) {
        if (x->focusPolicy() == Qt::NoFocus) return;
        const int p = chain.value(x, -1);
        if (p >= 0 && (key < 0 || p < key)) key = p;
    };
    consider(w);
    for (const QWidget* d : w->findChildren<QWidget*>()) consider(d);
    return key;
}

}  // namespace

int TabOrderAmongSiblings(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent) return -1;
    QHash<const QWidget*, int> chain;
    const QWidget* window = w->window();
    const QWidget* x = window;
    int i = 0;
    do {
        chain.insert(x, i++);
        x = x->nextInFocusChain();
    } while (x && x != window);

    QList<std::pair<int, const QWidget*>> siblings;
    for (const QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const int key = chainKey(s, chain); key >= 0) siblings.append({key, s});
    // Keys 7, 2 and 5 sort to 2, 5, 7, so the sibling with key 5 gets position 1.
    std::sort(siblings.begin(), siblings.end());
    for (int n = 0; n < siblings.size(); ++n)
        if (siblings[n].second == w) return n;
    return -1;
}
