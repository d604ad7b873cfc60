#include "HandlerBinding.h"

namespace handler_binding {

int findMethod(const QObject* root, const QByteArray& name, const QList<QByteArray>& types)
{
    const QMetaObject* mo = root->metaObject();
    // Highest index first: the most derived class declares the last methods.
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() != name || m.parameterCount() != types.size()) continue;
        bool same = true;
        for (int p = 0; p < types.size() && same; ++p)
            same = QMetaObject::normalizedType(m.parameterTypeName(p).constData()) == types[p];
        if (same) return i;
    }
    return -1;
}

}  // namespace handler_binding
