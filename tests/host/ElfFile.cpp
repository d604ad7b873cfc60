/*
 * Reads a whole 64-bit ELF file into memory and answers questions about its sections, notes and
 * exported symbols. The constructor checks the header and builds the list of sections, which the
 * lookups then search by name or index. Contents are cut from the loaded bytes on each call, and a
 * range that ends past the file throws std::runtime_error.
 */
#include "ElfFile.h"

#include <QFile>

#include <cstring>
#include <elf.h>
#include <stdexcept>

namespace {
// Copies with memcpy because an offset in the file need not be aligned for T. A 63-byte file
// already fails here, as the ELF header takes 64.
template <class T>
T read(const QByteArray& data, std::uint64_t offset)
{
    if (offset + sizeof(T) > std::uint64_t(data.size())) throw std::runtime_error("ELF structure outside the file");
    T t;
    std::memcpy(&t, data.constData() + offset, sizeof t);
    return t;
}
}  // namespace

ElfFile::ElfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open " + path.toStdString());
    file_ = f.readAll();
    const auto eh = read<Elf64_Ehdr>(file_, 0);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error("not a 64-bit ELF file");
    QList<Elf64_Shdr> raw;
    // Steps by the entry size the file states, not by sizeof.
    for (int i = 0; i < eh.e_shnum; ++i)
        raw << read<Elf64_Shdr>(file_, eh.e_shoff + std::uint64_t(i) * eh.e_shentsize);
    // Section names lie in a section of their own, so all the headers must be read before any name
    // can be resolved.
    const QByteArray names = bytes(raw.value(eh.e_shstrndx).sh_offset, raw.value(eh.e_shstrndx).sh_size);
    // Keeps the file's order, since sh_link refers to sections by index.
    for (const Elf64_Shdr& s : raw)
        sections_ << Header{QByteArray(names.constData() + s.sh_name), s.sh_type, s.sh_offset, s.sh_size,
                            s.sh_entsize, s.sh_link};
}

QByteArray ElfFile::bytes(std::uint64_t offset, std::uint64_t size) const
{
    if (offset + size > std::uint64_t(file_.size())) throw std::runtime_error("ELF section outside the file");
    return file_.mid(qsizetype(offset), qsizetype(size));
}

const ElfFile::Header* ElfFile::find(const QByteArray& name) const
{
    for (const Header& h : sections_)
        if (h.name == name) return &h;
    return nullptr;
}

QByteArray ElfFile::Section(const QByteArray& name) const
{
    // A NOBITS section such as .bss has a size but no bytes in the file, so it gives an empty
    // result, as a missing section does.
    const Header* h = find(name);
    return h && h->type != SHT_NOBITS ? bytes(h->offset, h->size) : QByteArray();
}

QList<ElfNote> ElfFile::Notes(const QByteArray& section) const
{
    const QByteArray data = Section(section);
    QList<ElfNote> notes;
    // Name and description are each padded to 4 bytes: 5 becomes 8, while 4 and 0 stay.
    const auto align = [](std::uint64_t n) { return (n + 3) / 4 * 4; };
    for (std::uint64_t at = 0; at + sizeof(Elf64_Nhdr) <= std::uint64_t(data.size());) {
        const auto nh = read<Elf64_Nhdr>(data, at);
        at += sizeof nh;
        ElfNote n;
        // The stored name size counts the closing NUL, which is dropped: size 4 gives "GNU".
        n.owner = data.mid(qsizetype(at), qsizetype(nh.n_namesz)).chopped(nh.n_namesz ? 1 : 0);
        at += align(nh.n_namesz);
        n.type = nh.n_type;
        n.description = data.mid(qsizetype(at), qsizetype(nh.n_descsz));
        at += align(nh.n_descsz);
        notes << n;
    }
    return notes;
}

QStringList ElfFile::ExportedSymbols() const
{
    const Header* dynsym = find(".dynsym");
    if (!dynsym) return {};
    // The link of .dynsym is the index of the string table that holds its names.
    const Header& strtab = sections_.at(dynsym->link);
    const QByteArray names = bytes(strtab.offset, strtab.size);
    const QByteArray table = bytes(dynsym->offset, dynsym->size);
    QStringList out;
    for (std::uint64_t at = 0; at + sizeof(Elf64_Sym) <= std::uint64_t(table.size()); at += dynsym->entrySize) {
        const auto s = read<Elf64_Sym>(table, at);
        const int type = ELF64_ST_TYPE(s.st_info);
        const int bind = ELF64_ST_BIND(s.st_info);
        // Untyped ones are the linker's own markers (_edata, _end, ...).
        if (s.st_shndx == SHN_UNDEF || type == STT_NOTYPE || type == STT_SECTION || type == STT_FILE) continue;
        // Local and hidden symbols cannot be bound from other modules, so they are not exports.
        if (bind == STB_LOCAL || ELF64_ST_VISIBILITY(s.st_other) == STV_HIDDEN) continue;
        out << QString::fromLatin1(names.constData() + s.st_name);
    }
    return out;
}
