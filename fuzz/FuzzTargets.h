#pragma once
// Fuzz targets of the parsers that read outside input. Each takes any bytes
// (read as UTF-8 text), must neither crash nor hang, and checks an oracle
// where one exists; a broken oracle throws FuzzFinding. The same targets run
// as a short seeded loop in the tests and under libFuzzer (scripts/fuzz).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

struct FuzzFinding : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using FuzzTarget = void (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTargetDef {
    const char* name;
    FuzzTarget run;
    // Pieces that the seeded loop strings together, as a fuzzer's dictionary would.
    const char* const* pieces;
    // Inputs of known shapes that the loop mutates, as a fuzzer's corpus (may be null).
    const char* const* seeds;
};

// Every target, in one table.
const FuzzTargetDef* FuzzTargets(std::size_t* count);
const FuzzTargetDef* FindFuzzTarget(const char* name);

// Throws FuzzFinding naming the target, the broken rule and the input.
[[noreturn]] void FuzzFail(const char* target, const QString& rule, const QString& input);

inline QString FuzzText(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}
