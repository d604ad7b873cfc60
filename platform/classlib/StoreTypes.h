#pragma once
// What a record store is made of, shared by the class library's datasets and
// the remote layer's packets and deltas, so rows pass between them as they are.

// What a change did to a row.
enum class TUpdateKind { Insert, Modify, Delete };
