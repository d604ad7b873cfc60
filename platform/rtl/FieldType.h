#pragma once
// Column and field types shared by datasets, data packets and the database layer.
#include <QFlags>

enum class FieldType {
    Unknown,
    Fixed,     // fixed-width single-byte text, blank-padded to its size
    Text,      // single-byte text of at most its size
    Int16,
    Int32,
    Float,
    DateTime,
    Blob,
    Boolean,
};

// How the resolver uses a field when it applies changes.
enum class ProviderFlag { InUpdate = 1, InWhere = 2, InKey = 4 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

inline constexpr ProviderFlags kDefaultProviderFlags = ProviderFlags(int(ProviderFlag::InUpdate) | int(ProviderFlag::InWhere));
