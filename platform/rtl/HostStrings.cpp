/*
 * Builds counted UTF-16 strings whose bookkeeping sits in front of the characters. Both kinds are
 * made by allocate, which leaves the header for its caller to fill. byteLength and header step
 * back from the characters to that header, which is also the address malloc returned and so the
 * one that free must get. Empty text is a null pointer, which the reading functions answer with
 * zero or an empty text.
 */
#include "HostStrings.h"
#include "Exceptions.h"
#include "RuntimeMessages.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

struct RuntimeHeader {
    std::int32_t refCount;
    std::int32_t length;
};

// Raw storage for a counted string: `header` bytes, then the characters and a null.
char16_t* allocate(std::size_t header, const QString& text)
{
    const std::size_t bytes = header + (std::size_t(text.size()) + 1) * sizeof(char16_t);
    auto* base = static_cast<char*>(std::malloc(bytes));
    if (!base) throw std::bad_alloc();
    auto* chars = reinterpret_cast<char16_t*>(base + header);
    std::memcpy(chars, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
    chars[text.size()] = 0;
    return chars;
}

void checkLength(const QString& text, std::size_t limit)
{
    if (std::size_t(text.size()) > limit)
        throw Exception(RuntimeMessages::HostTextTooLong(text.size()));
}

std::uint32_t* byteLength(SysWideString s) { return reinterpret_cast<std::uint32_t*>(s) - 1; }
RuntimeHeader* header(RuntimeString s) { return reinterpret_cast<RuntimeHeader*>(s) - 1; }

}  // namespace

SysWideString SysWideAlloc(const QString& text)
{
    if (text.isEmpty()) return nullptr;
    // The length is stored in bytes, so the limit in characters is half the 32-bit range:
    // 2147483647 characters take 4294967294 bytes.
    checkLength(text, std::numeric_limits<std::uint32_t>::max() / sizeof(char16_t));
    SysWideString s = allocate(sizeof(std::uint32_t), text);
    *byteLength(s) = std::uint32_t(text.size() * sizeof(char16_t));
    return s;
}

void SysWideFree(SysWideString s)
{
    if (s) std::free(byteLength(s));
}

std::uint32_t SysWideLength(SysWideString s) { return s ? *byteLength(s) / sizeof(char16_t) : 0; }

QString SysWideToString(SysWideString s)
{
    return s ? QString::fromUtf16(s, qsizetype(SysWideLength(s))) : QString();
}

void SysWideAssign(SysWideString& target, const QString& text)
{
    // Made before the old string is freed, so an exception here leaves the target as it was.
    SysWideString made = SysWideAlloc(text);
    SysWideFree(target);
    target = made;
}

RuntimeString RuntimeStringNew(const QString& text)
{
    if (text.isEmpty()) return nullptr;
    checkLength(text, std::size_t(std::numeric_limits<std::int32_t>::max()));
    RuntimeString s = allocate(sizeof(RuntimeHeader), text);
    *header(s) = {1, std::int32_t(text.size())};
    return s;
}

void RuntimeStringAddRef(RuntimeString s)
{
    if (s) std::atomic_ref<std::int32_t>(header(s)->refCount).fetch_add(1);
}

void RuntimeStringRelease(RuntimeString s)
{
    // fetch_sub returns the count before the subtraction, so 1 means the last reference has gone,
    // and just one thread gets to free the block.
    if (s && std::atomic_ref<std::int32_t>(header(s)->refCount).fetch_sub(1) == 1) std::free(header(s));
}

std::int32_t RuntimeStringRefCount(RuntimeString s)
{
    return s ? std::atomic_ref<std::int32_t>(header(s)->refCount).load() : 0;
}

std::int32_t RuntimeStringLength(RuntimeString s) { return s ? header(s)->length : 0; }

QString RuntimeStringToString(RuntimeString s)
{
    return s ? QString::fromUtf16(s, RuntimeStringLength(s)) : QString();
}
