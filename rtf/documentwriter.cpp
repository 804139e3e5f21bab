#include "rtf/documentwriter.h"

#include "rtf/reader.h"

#include <QTextTable>

#include <algorithm>

namespace rtf {

DocumentWriter::DocumentWriter(QTextCursor cursor, const Tables& tables, Problems& problems,
                               double scale)
    : m_cursor(std::move(cursor)), m_tables(tables), m_problems(problems), m_scale(scale)
{
}

void DocumentWriter::text(QStringView text, const CharState& format)
{
    if (m_current.runs.empty() || !(m_current.runs.back().second == format))
        m_current.runs.emplace_back(m_current.text.size(), format);
    m_current.text += text;
}

void DocumentWriter::paragraph(const ParaState& para, const CharState& mark)
{
    m_current.para = para;
    m_current.mark = mark;
    if (para.inTable) {
        m_cellParagraphs.push_back(std::move(m_current));
    } else {
        if (rowPending()) {
            // A row that never saw \row still shows, ahead of the paragraph that follows it.
            m_problems.add(Problem::UnclosedRow);
            flushRow(m_tables.row);
        }
        writeTable();
        write(m_cursor, m_current, m_blockUsed);
    }
    m_current = Paragraph{};
}

void DocumentWriter::cell(const ParaState& para, const CharState& mark)
{
    m_current.para = para;
    m_current.mark = mark;
    m_cellParagraphs.push_back(std::move(m_current));
    m_current = Paragraph{};
    m_cells.push_back(std::move(m_cellParagraphs));
    m_cellParagraphs.clear();
}

void DocumentWriter::row(const RowDef& row)
{
    if (!m_current.text.isEmpty()) {
        // Text between the last \cell and \row has no cell of its own; give it one.
        m_current.para.inTable = true;
        m_cellParagraphs.push_back(std::move(m_current));
        m_current = Paragraph{};
    }
    if (!rowPending()) {
        m_problems.add(Problem::RowWithoutCells);
        return;
    }
    flushRow(row);
}

void DocumentWriter::finish(const ParaState& para, const CharState& mark)
{
    if (!m_current.text.isEmpty())
        paragraph(para, mark);
    if (rowPending()) {
        m_problems.add(Problem::UnclosedRow);
        flushRow(m_tables.row);
    }
    writeTable();
}

void DocumentWriter::flushRow(const RowDef& row)
{
    if (!m_cellParagraphs.empty()) {
        m_cells.push_back(std::move(m_cellParagraphs));
        m_cellParagraphs.clear();
    }
    if (m_cells.size() > RowDef::MaxCells) {
        // More cells than any word processor allows: keep their text in the last column.
        m_problems.add(Problem::TooManyCells);
        auto& last = m_cells[RowDef::MaxCells - 1];
        for (std::size_t i = RowDef::MaxCells; i < m_cells.size(); ++i)
            std::move(m_cells[i].begin(), m_cells[i].end(), std::back_inserter(last));
        m_cells.resize(RowDef::MaxCells);
    }
    if (m_rows.empty())
        m_tableDef = row;
    m_rows.push_back(std::move(m_cells));
    m_cells.clear();
}

void DocumentWriter::writeTable()
{
    if (m_rows.empty())
        return;
    std::size_t columns = 1;
    for (const auto& r : m_rows)
        columns = std::max(columns, r.size());

    const RowDef& def = m_tableDef;
    QTextTableFormat format;
    format.setBorder(def.borders ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(Qt::black));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(std::clamp(pixels(def.gap), 1.0, 20.0));
    switch (def.alignment) {
    case Alignment::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case Alignment::Right:
        format.setAlignment(Qt::AlignRight);
        break;
    default:
        format.setAlignment(Qt::AlignLeft);
        break;
    }
    if (def.cellRight.size() == columns) {
        QList<QTextLength> widths;
        int previous = def.left;
        for (const int right : def.cellRight) {
            widths.append(
                QTextLength(QTextLength::FixedLength, std::max(1.0, pixels(right - previous))));
            previous = right;
        }
        format.setColumnWidthConstraints(widths);
    }

    QTextTable* table =
        m_cursor.insertTable(static_cast<int>(m_rows.size()), static_cast<int>(columns), format);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        for (std::size_t c = 0; c < m_rows[r].size(); ++c) {
            QTextCursor cellCursor =
                table->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
            bool used = false;
            for (const Paragraph& p : m_rows[r][c])
                write(cellCursor, p, used);
        }
        // A row with fewer cells than the table has columns ends in one cell that spans the
        // rest, so no cell shows that the file does not have.
        const int cells = static_cast<int>(std::max<std::size_t>(m_rows[r].size(), 1));
        if (cells < static_cast<int>(columns))
            table->mergeCells(static_cast<int>(r), cells - 1, 1,
                              static_cast<int>(columns) - cells + 1);
    }
    m_rows.clear();

    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_blockUsed = false;
}

void DocumentWriter::write(QTextCursor& cursor, const Paragraph& p, bool& blockUsed)
{
    const QTextBlockFormat& block = cachedBlockFormat(p.para);
    const QTextCharFormat& mark = charFormat(p.mark);
    if (blockUsed) {
        cursor.insertBlock(block, mark);
    } else {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(mark);
    }
    blockUsed = true;
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
        const qsizetype start = p.runs[i].first;
        const qsizetype end = i + 1 < p.runs.size() ? p.runs[i + 1].first : p.text.size();
        // A run that is the whole paragraph shares its text rather than copying it.
        const QString text =
            start == 0 && end == p.text.size() ? p.text : p.text.mid(start, end - start);
        cursor.insertText(text, charFormat(p.runs[i].second));
    }
}

const QTextCharFormat& DocumentWriter::charFormat(const CharState& c)
{
    for (const auto& entry : m_formatCache) {
        if (entry.first == c)
            return entry.second;
    }
    QTextCharFormat f;
    const auto font = m_tables.fonts.constFind(c.font);
    if (font != m_tables.fonts.constEnd() && !font->name.isEmpty())
        f.setFontFamilies(QStringList{font->name});
    f.setFontPointSize(c.size / 2.0 * m_scale);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (c.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    const auto& colors = m_tables.colors;
    const auto color = [&colors](int index) {
        const Rgb& rgb = colors[static_cast<std::size_t>(index)];
        return QColor(rgb.red, rgb.green, rgb.blue);
    };
    if (static_cast<std::size_t>(c.color) < colors.size() && colors[c.color].valid)
        f.setForeground(color(c.color));
    if (c.background > 0 && static_cast<std::size_t>(c.background) < colors.size() &&
        colors[c.background].valid) {
        f.setBackground(color(c.background));
    }
    if (c.vertical > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.vertical < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (c.bookmark > 0 && c.bookmark <= m_tables.bookmarks.size())
        f.setProperty(BookmarkProperty, m_tables.bookmarks[c.bookmark - 1u]);

    constexpr std::size_t CacheSize = 32;
    if (m_formatCache.size() < CacheSize) {
        m_formatCache.emplace_back(c, f);
        return m_formatCache.back().second;
    }
    auto& slot = m_formatCache[m_nextEvict];
    m_nextEvict = (m_nextEvict + 1) % CacheSize;
    slot = {c, f};
    return slot.second;
}

namespace {

// Equal paragraph formats make equal block formats; only the tab stops in use are compared.
bool sameBlock(const ParaState& a, const ParaState& b)
{
    return a.leftIndent == b.leftIndent && a.rightIndent == b.rightIndent &&
           a.firstIndent == b.firstIndent && a.spaceBefore == b.spaceBefore &&
           a.spaceAfter == b.spaceAfter && a.lineSpacing == b.lineSpacing &&
           a.lineMultiple == b.lineMultiple && a.pageBreakBefore == b.pageBreakBefore &&
           a.alignment == b.alignment && a.readerNote == b.readerNote && a.tabCount == b.tabCount &&
           std::equal(a.tabs.begin(), a.tabs.begin() + a.tabCount, b.tabs.begin(),
                      [](const TabStop& x, const TabStop& y) {
                          return x.position == y.position && x.kind == y.kind;
                      });
}

} // namespace

const QTextBlockFormat& DocumentWriter::cachedBlockFormat(const ParaState& p)
{
    for (const auto& entry : m_blockCache) {
        if (sameBlock(entry.first, p))
            return entry.second;
    }
    constexpr std::size_t CacheSize = 16;
    if (m_blockCache.size() < CacheSize) {
        m_blockCache.emplace_back(p, blockFormat(p));
        return m_blockCache.back().second;
    }
    auto& slot = m_blockCache[m_nextBlockEvict];
    m_nextBlockEvict = (m_nextBlockEvict + 1) % CacheSize;
    slot = {p, blockFormat(p)};
    return slot.second;
}

QTextBlockFormat DocumentWriter::blockFormat(const ParaState& p) const
{
    QTextBlockFormat b;
    switch (p.alignment) {
    case Alignment::Left:
        b.setAlignment(Qt::AlignLeft);
        break;
    case Alignment::Center:
        b.setAlignment(Qt::AlignHCenter);
        break;
    case Alignment::Right:
        b.setAlignment(Qt::AlignRight);
        break;
    case Alignment::Justify:
        b.setAlignment(Qt::AlignJustify);
        break;
    }
    // Text never starts left of its frame: negative indents are folded to zero.
    const int left = std::max(0, p.leftIndent);
    b.setLeftMargin(pixels(left));
    b.setRightMargin(pixels(std::max(0, p.rightIndent)));
    b.setTextIndent(pixels(std::max(p.firstIndent, -left)));
    if (p.tabCount > 0) {
        QList<QTextOption::Tab> tabs;
        tabs.reserve(p.tabCount);
        for (int i = 0; i < p.tabCount; ++i) {
            const TabStop& stop = p.tabs[i];
            // Positions count from the paragraph's frame edge, as the block's left margin does.
            const qreal position = pixels(std::max(0, stop.position));
            switch (stop.kind) {
            case TabKind::Left:
                tabs.append(QTextOption::Tab(position, QTextOption::LeftTab));
                break;
            case TabKind::Center:
                tabs.append(QTextOption::Tab(position, QTextOption::CenterTab));
                break;
            case TabKind::Right:
                tabs.append(QTextOption::Tab(position, QTextOption::RightTab));
                break;
            case TabKind::Decimal:
                tabs.append(QTextOption::Tab(position, QTextOption::DelimiterTab, u'.'));
                break;
            }
        }
        b.setTabPositions(tabs);
    }
    b.setTopMargin(pixels(p.spaceBefore));
    b.setBottomMargin(pixels(p.spaceAfter));
    if (p.lineSpacing > 0 && p.lineMultiple) {
        b.setLineHeight(std::clamp(p.lineSpacing * 100.0 / 240.0, 10.0, 1000.0),
                        QTextBlockFormat::ProportionalHeight);
    } else if (p.lineSpacing > 0) {
        b.setLineHeight(std::min(pixels(p.lineSpacing), 1000.0), QTextBlockFormat::MinimumHeight);
    } else if (p.lineSpacing < 0) {
        b.setLineHeight(std::clamp(pixels(-p.lineSpacing), 1.0, 1000.0),
                        QTextBlockFormat::FixedHeight);
    }
    if (p.pageBreakBefore)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.readerNote)
        b.setProperty(ReaderNoteProperty, true);
    return b;
}

} // namespace rtf
