#pragma once

#include "rtf/codepages.h"
#include "rtf/controlwords.h"
#include "rtf/problems.h"
#include "rtf/tokenizer.h"

#include <QHash>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace rtf {

// Character formatting as RTF states it; fonts and colours are indices into the header tables.
struct CharState {
    int font = 0;
    int size = 24; // half-points
    int color = 0;
    int background = 0;
    std::int8_t vertical = 0; // 0 normal, 1 superscript, -1 subscript
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool caps = false;
    bool smallCaps = false;
    std::uint16_t bookmark = 0; // 1 + the index in Tables::bookmarks of the bookmark holding it
    bool operator==(const CharState&) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };

enum class TabKind : std::uint8_t { Left, Center, Right, Decimal };

struct TabStop {
    int position = 0; // twips from the paragraph's frame edge
    TabKind kind = TabKind::Left;
};

// Paragraph formatting; lengths in twips.
struct ParaState {
    // Tab stops live in the state that every group copies, so they stay a fixed array.
    static constexpr int MaxTabs = 32;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    bool readerNote = false; // a {\*\readernote} group marked the paragraph as a note to the reader
    Alignment alignment = Alignment::Left;
    TabKind pendingTabKind = TabKind::Left; // \tqr and the like apply to the next \tx
    std::uint8_t tabCount = 0;
    std::array<TabStop, MaxTabs> tabs{};
};

// The properties of the table row being defined (\trowd ... \cellx).
struct RowDef {
    static constexpr int MaxCells = 64;
    std::vector<int> cellRight; // right edges in twips
    int left = 0;
    int gap = 0;
    Alignment alignment = Alignment::Left;
    bool borders = false;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// A colour table entry; the core needs no GUI types, so the writers make their own colours.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool valid = false; // false for "auto", the empty entry
};

struct PageSetup {
    int paperWidth = 11906; // A4 in twips
    int paperHeight = 16838;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;
    bool seen = false;
};

// What the header tables hold once read; writers use them to resolve indices.
struct Tables {
    QHash<int, FontEntry> fonts;
    std::vector<Rgb> colors;
    int defaultFont = 0;
    PageSetup page;
    RowDef row; // the latest row definition; rows without their own \trowd reuse it
    std::vector<QString> bookmarks; // the names of the bookmarks, in the order they start
};

// Receives the content of a document in reading order.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(QStringView text, const CharState& format) = 0;
    // Ends the current paragraph; `mark` is the formatting of its paragraph mark.
    virtual void paragraph(const ParaState& para, const CharState& mark) = 0;
    // Ends the current paragraph and the table cell it is in.
    virtual void cell(const ParaState& para, const CharState& mark) = 0;
    virtual void row(const RowDef& row) = 0;
    // The input is over; `para` and `mark` are the state at its end.
    virtual void finish(const ParaState& para, const CharState& mark) = 0;
};

// Interprets the token stream: owns all state, pushes a full copy on '{' and pops it on '}', so
// destinations, \uc, code pages and formatting are restored by the grouping itself.
class Builder {
public:
    static constexpr int MaxDepth = 256;

    Builder(Sink& sink, Tables& tables, Problems& problems)
        : m_sink(sink), m_tables(tables), m_problems(problems)
    {
    }
    void run(QByteArrayView input);

private:
    struct State {
        Destination destination = Destination::Text;
        Destination outerDestination = Destination::Text; // where \ud returns to
        int unicodeSkip = 1;
        CharState chr;
        ParaState para;
    };

    void groupStart();
    void groupEnd();
    void controlWord(const Token& t);
    void controlSymbol(unsigned char c);
    void textBytes(QByteArrayView bytes);
    void hexByte(unsigned char b);
    void collectText(Tokenizer& tokenizer);

    void textWord(const ControlWordInfo& info, const Token& t);
    void fontTableWord(const ControlWordInfo& info, const Token& t);
    void colorTableWord(const ControlWordInfo& info, const Token& t);

    void unicode(int value);
    void appendChar(char16_t c);
    void appendText(QStringView s);
    QString* textTarget();
    template <typename UnitAt> bool appendUnits(QString& out, qsizetype count, UnitAt unitAt);
    void flushBytes();
    void flushRun();
    void settleText();
    void endParagraph();
    void finishFont();
    int codePage();
    CharState plainChar() const;

    Sink& m_sink;
    Tables& m_tables;
    Problems& m_problems;
    CodePageDecoder m_decoder;
    State m_state;
    std::vector<State> m_stack;
    int m_overflowDepth = 0;
    bool m_ignorableNext = false; // a \* is waiting for its control word
    int m_skipCount = 0;          // fallback characters still to skip after \u
    char16_t m_pendingHigh = 0;   // a high surrogate waiting for its low half
    bool m_documentClosed = false;
    int m_documentCodePage = 1252;
    bool m_pageBreakPending = false;
    bool m_paragraphHasContent = false;

    std::string m_bytes; // code-page bytes not yet decoded; appending a byte stays inline
    QString m_run;       // decoded text not yet handed to the sink
    CharState m_runFormat;

    // The code page of the font last asked for, so a flush needs no hash lookup.
    int m_cachedFont = -1;
    int m_cachedFontCodePage = 0;
    bool m_cacheValid = false;

    // font table entry in progress
    int m_fontNumber = 0;
    FontEntry m_font;
    bool m_fontStarted = false;
    // colour table entry in progress
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // The bookmark being named, and the one whose range the text is in (0: none). Bookmarks
    // do not nest here: one that starts inside another ends the outer one's range.
    std::string m_bookmarkName;
    bool m_bookmarkStarts = false;
    std::uint16_t m_activeBookmark = 0;
    void finishBookmark();

    bool m_borderContext = false; // a cell or row border side was named, so a style applies to it
};

} // namespace rtf
