#pragma once

#include <QStringList>

#include <cstdint>
#include <vector>

namespace rtf {

// Everything a read can notice about damaged input. Each kind is reported once per read, in the
// order it was first met, so a hostile file cannot grow the report without bound.
enum class Problem : std::uint8_t {
    EmptyInput,
    NotRtf,
    ExtraCloseBrace,
    MissingCloseBrace,
    TooDeep,
    TruncatedEscape,
    BadHexEscape,
    LongControlWord,
    ParameterOutOfRange,
    BadBinLength,
    BinPastEnd,
    ControlCharacters,
    BadUnicode,
    CellOutsideTable,
    RowWithoutCells,
    UnclosedRow,
    TooManyCells,
    ContentAfterEnd,
    UnknownCodePage,
    Count
};

class Problems {
public:
    void add(Problem p)
    {
        const auto bit = std::uint32_t{1} << static_cast<unsigned>(p);
        if (m_seen & bit)
            return;
        m_seen |= bit;
        m_order.push_back(p);
    }
    bool empty() const { return m_order.empty(); }
    bool has(Problem p) const { return m_seen & (std::uint32_t{1} << static_cast<unsigned>(p)); }
    const std::vector<Problem>& kinds() const { return m_order; }
    QStringList messages() const;

private:
    static_assert(static_cast<unsigned>(Problem::Count) <= 32);
    std::uint32_t m_seen = 0;
    std::vector<Problem> m_order;
};

} // namespace rtf
