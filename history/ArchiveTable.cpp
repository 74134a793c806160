/*
 * Fills an archive from the built-in drawings and holds the throwing path of the inline Store().
 */
#include "history/ArchiveTable.h"

#include "history/BuiltinDraws.h"

#include <stdexcept>

namespace zemplor {

ArchiveTable ArchiveTable::Builtin() { return ArchiveTable(BuiltinDraws()); }

void ArchiveTable::OutOfRange() { throw std::out_of_range("drawing index out of range"); }

} // namespace zemplor
