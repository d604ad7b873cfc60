#pragma once
// Binds an event to a published handler of a root by the handler's name, as
// layouts name them. The lookup starts at the most derived class, so a derived
// form's handler of the same name replaces its base form's.
#include "DbMessages.h"
#include "rtl/Exceptions.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <functional>
#include <type_traits>

namespace handler_binding {

template <class T>
QByteArray typeName()
{
    using Bare = std::remove_cvref_t<T>;
    QByteArray n = QMetaType::fromType<Bare>().name();
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>) n += '&';
    return QMetaObject::normalizedType(n.constData());
}

int findMethod(const QObject* root, const QByteArray& name, const QList<QByteArray>& types);

}  // namespace handler_binding

// The handler named `name` of `root`, taking exactly Args. An unknown name or a
// handler of another signature raises EDatabaseError-free Exception naming it.
template <class... Args>
std::function<void(Args...)> HandlerByName(QObject* root, const QString& name)
{
    const QList<QByteArray> types{handler_binding::typeName<Args>()...};
    const int index = handler_binding::findMethod(root, name.toLatin1(), types);
    if (index < 0)
        throw Exception(DbMessages::HandlerNotFound(name, root->objectName()));
    return [root, index](Args... args) {
        void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
        QMetaObject::metacall(root, QMetaObject::InvokeMetaMethod, index, argv);
    };
}
