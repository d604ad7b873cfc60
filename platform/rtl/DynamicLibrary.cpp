/*
 * Opens a library with the platform's loader and hands out its exported addresses, turning a
 * failure of either into an Exception.
 */
#include "DynamicLibrary.h"
#include "Exceptions.h"
#include "RuntimeMessages.h"

#include <dlfcn.h>

namespace {
QString loaderError()
{
    const char* e = dlerror();
    return e ? QString::fromLocal8Bit(e) : QString();
}
}  // namespace

DynamicLibrary::DynamicLibrary(const QString& path) : path_(path)
{
    // Every name resolved now, so a missing one fails here and not in mid-use.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw Exception(RuntimeMessages::LibraryNotLoaded(path, loaderError()));
}

// The constructor throws when nothing was opened, and then no destructor runs, so the handle here
// is always a real one.
DynamicLibrary::~DynamicLibrary() { dlclose(handle_); }

void* DynamicLibrary::address(const char* name) const
{
    dlerror();
    void* p = dlsym(handle_, name);
    if (!p)
        throw Exception(RuntimeMessages::LibraryWithoutExport(path_, QString::fromLatin1(name)));
    return p;
}
