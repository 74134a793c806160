#include "history/ArchiveTable.h"

#include "history/BuiltinDraws.h"

#include <stdexcept>

namespace zemplor {

ArchiveTable ArchiveTable::Builtin() { return ArchiveTable(BuiltinDraws()); }

void ArchiveTable::Store(int k, const DrawRecord& record)
{
    if (k < 0 || k > DrawCount())
        throw std::out_of_range("drawing index out of range");
    if (k == DrawCount())
        m_draws.push_back(record);
    else
        m_draws[std::size_t(k)] = record;
}

} // namespace zemplor
