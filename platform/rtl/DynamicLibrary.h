#pragma once
// A shared library loaded at run time, as a host loads a module: opened on
// construction, closed on destruction. The host frees the module's objects
// before it lets the library go.
#include <QString>

class DynamicLibrary {
public:
    // Raises Exception naming the file and the loader's reason when it cannot be loaded.
    explicit DynamicLibrary(const QString& path);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // The exported function of that name; Exception when the library has none.
    template <class F>
    F Function(const char* name) const
    {
        return reinterpret_cast<F>(address(name));
    }

private:
    void* address(const char* name) const;

    QString path_;
    void* handle_ = nullptr;
};
