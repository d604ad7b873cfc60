#pragma once
// Reads a 64-bit ELF file as a tool would, without loading it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct ElfNote {
    QByteArray owner;
    std::uint32_t type = 0;
    QByteArray description;
};

class ElfFile {
public:
    // Throws std::runtime_error when the file is not a readable 64-bit ELF file.
    explicit ElfFile(const QString& path);

    // The contents of the section of that name; empty when there is none.
    QByteArray Section(const QByteArray& name) const;
    QList<ElfNote> Notes(const QByteArray& section) const;
    // What the file defines and exports by name, without the linker's markers.
    QStringList ExportedSymbols() const;

private:
    struct Header {
        QByteArray name;
        std::uint32_t type;
        std::uint64_t offset, size, entrySize;
        std::uint32_t link;
    };
    QByteArray bytes(std::uint64_t offset, std::uint64_t size) const;
    const Header* find(const QByteArray& name) const;

    QByteArray file_;
    QList<Header> sections_;
};
