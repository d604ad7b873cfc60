#pragma once
// The two counted string types of the host interface, both handed over as the
// address of their first UTF-16 character, followed by a null character; the
// null address stands for the empty text.
//  - system wide string: the length in bytes, 32 bits, stored just before the
//    characters; made and freed only by SysWide* below, so that whoever frees
//    a string uses the allocator that made it;
//  - runtime string: a reference count and the length in characters, 32 bits
//    each, stored ahead of the characters; freed when its last reference goes.
#include <QString>

#include <cstdint>
#include <memory>

using SysWideString = char16_t*;
using RuntimeString = char16_t*;

// A new system wide string holding the text (null for the empty text).
SysWideString SysWideAlloc(const QString& text);
void SysWideFree(SysWideString s);
// Characters, as the byte length says (a null character inside counts too).
std::uint32_t SysWideLength(SysWideString s);
QString SysWideToString(SysWideString s);
// Replaces what a caller's result variable holds by a new string of the text.
void SysWideAssign(SysWideString& target, const QString& text);

// A new runtime string with one reference (null for the empty text).
RuntimeString RuntimeStringNew(const QString& text);
void RuntimeStringAddRef(RuntimeString s);
// Drops one reference; the last one frees the string.
void RuntimeStringRelease(RuntimeString s);
std::int32_t RuntimeStringRefCount(RuntimeString s);
std::int32_t RuntimeStringLength(RuntimeString s);
QString RuntimeStringToString(RuntimeString s);

struct SysWideDeleter {
    void operator()(char16_t* s) const { SysWideFree(s); }
};
using SysWidePtr = std::unique_ptr<char16_t, SysWideDeleter>;

struct RuntimeStringReleaser {
    void operator()(char16_t* s) const { RuntimeStringRelease(s); }
};
using RuntimeStringPtr = std::unique_ptr<char16_t, RuntimeStringReleaser>;
