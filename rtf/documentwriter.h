#pragma once

#include "rtf/builder.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <utility>
#include <vector>

class QTextTable;

namespace rtf {

// Writes what the builder reads into a QTextDocument through one cursor. A paragraph is kept
// until it ends, because only then is it known whether it belongs to a table row; table rows are
// kept until \row, because writers may define a row's cells after its content; and a whole table
// is kept until it ends, because growing a QTextTable row by row rebuilds its cell grid each time.
class DocumentWriter : public Sink {
public:
    // Lengths and font sizes are multiplied by `scale`: 1 writes the document as the RTF sets
    // it, a view's zoom other values.
    DocumentWriter(QTextCursor cursor, const Tables& tables, Problems& problems,
                   double scale = 1.0);

    void text(QStringView text, const CharState& format) override;
    void paragraph(const ParaState& para, const CharState& mark) override;
    void cell(const ParaState& para, const CharState& mark) override;
    void row(const RowDef& row) override;
    void finish(const ParaState& para, const CharState& mark) override;

    // Twips to the document's layout units (pixels at 96 dpi, which is what QTextDocument
    // assumes without a paint device), times the scale.
    qreal pixels(int twips) const { return twips / 15.0 * m_scale; }

private:
    struct Paragraph {
        QString text;
        std::vector<std::pair<qsizetype, CharState>> runs; // start offset and format
        ParaState para;
        CharState mark;
    };

    bool rowPending() const { return !m_cells.empty() || !m_cellParagraphs.empty(); }
    void flushRow(const RowDef& row);
    void writeTable();
    void write(QTextCursor& cursor, const Paragraph& p, bool& blockUsed);
    const QTextCharFormat& charFormat(const CharState& c);
    const QTextBlockFormat& cachedBlockFormat(const ParaState& p);
    QTextBlockFormat blockFormat(const ParaState& p) const;

    QTextCursor m_cursor;
    const Tables& m_tables;
    Problems& m_problems;
    double m_scale = 1.0;
    bool m_blockUsed = false;

    Paragraph m_current;
    std::vector<Paragraph> m_cellParagraphs;                 // the cell being read
    std::vector<std::vector<Paragraph>> m_cells;             // the row being read
    std::vector<std::vector<std::vector<Paragraph>>> m_rows; // the table being read
    RowDef m_tableDef;                                       // its first row's definition

    // Documents use few distinct formats; a small cache spares rebuilding them for every run.
    std::vector<std::pair<CharState, QTextCharFormat>> m_formatCache;
    std::size_t m_nextEvict = 0;
    // Paragraphs repeat their formats even more than runs do.
    std::vector<std::pair<ParaState, QTextBlockFormat>> m_blockCache;
    std::size_t m_nextBlockEvict = 0;
};

} // namespace rtf
