// The module file's version information, kept in an ELF note so that a tool
// reads it from the file without loading the library: owner "OVZL", type 1, a
// description of "Key=Value" lines.
#include "BuildSettings.h"

#include <cstdint>

namespace {

#define CNMYELVO_VERSION_TEXT                                 \
    "FileDescription=Parámetros de Facturación\n"            \
    "FileVersion=" CNMYELVO_FILE_VERSION "\n"                 \
    "ProductVersion=" CNMYELVO_PRODUCT_VERSION "\n"           \
    "Comments=CNmYelvo\n"                                     \
    "InternalName=CNmYelvo\n"                                 \
    "OriginalFilename=CNmYelvo.ovzl\n"

constexpr std::uint32_t align4(std::uint32_t n) { return (n + 3) / 4 * 4; }

struct VersionNote {
    std::uint32_t nameSize;
    std::uint32_t descSize;
    std::uint32_t type;
    char name[align4(sizeof("OVZL"))];
    char desc[align4(sizeof(CNMYELVO_VERSION_TEXT))];
};

[[gnu::used, gnu::section(".note.ovzl.version")]] alignas(4) const VersionNote versionNote = {
    sizeof("OVZL"), sizeof(CNMYELVO_VERSION_TEXT), 1, "OVZL", CNMYELVO_VERSION_TEXT};

}  // namespace
