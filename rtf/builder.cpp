/*
 * Turns RTF tokens into calls on a sink: runs of formatted text, then the paragraph, cell or row
 * that holds them. run() dispatches the tokens; control words change m_state, which braces save
 * and restore, while text and hex bytes gather in m_bytes. flushBytes decodes those bytes with the
 * current code page into m_run or a font's name, and flushRun hands the run on when its formatting
 * changes or its block ends. Bytes must be flushed before a change to any state that decides how
 * they are decoded or where they go.
 */
#include "rtf/builder.h"

#include <algorithm>

namespace rtf {

namespace {

// Lengths beyond a few metres are nonsense in any real document; clamping keeps layout sane.
constexpr int MaxTwips = 100000;

// Word processors allow 40 characters in a bookmark's name; documents seldom hold more than a
// few hundred bookmarks.
constexpr qsizetype MaxBookmarkName = 256;
// This is the largest value of the 16-bit number by which finishBookmark refers to a name, counted
// from 1 because 0 means no bookmark.
constexpr std::size_t MaxBookmarks = 65535;

// Keeps the sign, for values such as indents that may be negative: -250000 becomes -100000.
// Lengths that cannot be negative are clamped from 0 where they are read.
int clampTwips(int v)
{
    return std::clamp(v, -MaxTwips, MaxTwips);
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Control bytes count as white space too, and an empty view gives true. Without the cast, a byte
// such as 0xE0 would be negative where char is signed and would pass for a blank.
bool onlyWhitespace(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace

// Faults in the input are recorded in m_problems and reading goes on, so the sink gets its
// finish() call for empty or broken input as well.
void Builder::run(QByteArrayView input)
{
    if (input.isEmpty())
        m_problems.add(Problem::EmptyInput);
    Tokenizer tokenizer(input, &m_problems);
    int index = 0;
    for (Token t = tokenizer.next(); t.type != Token::End; t = tokenizer.next(), ++index) {
        // RTF opens with a brace and then \rtf, so only the first two tokens are checked. A
        // mismatch is recorded, and the tokens are still processed as usual.
        if (index == 0 && t.type != Token::GroupStart)
            m_problems.add(Problem::NotRtf);
        else if (index == 1 && !(t.type == Token::ControlWord && t.text == "rtf"))
            m_problems.add(Problem::NotRtf);
        if (m_documentClosed && !(t.type == Token::Text && onlyWhitespace(t.text)))
            m_problems.add(Problem::ContentAfterEnd);

        switch (t.type) {
        case Token::GroupStart:
            flushBytes();
            m_skipCount = 0;
            m_ignorableNext = false;
            groupStart();
            break;
        case Token::GroupEnd:
            flushBytes();
            m_skipCount = 0;
            m_ignorableNext = false;
            groupEnd();
            break;
        case Token::ControlWord:
            // The word may change the font and with it the code page, so the bytes before it are
            // decoded first. Hex and text tokens do not flush: a two-byte character may be split
            // over two of them and has to reach the decoder whole.
            flushBytes();
            controlWord(t);
            break;
        case Token::ControlSymbol:
            controlSymbol(t.symbol);
            break;
        case Token::HexByte:
            hexByte(t.symbol);
            collectText(tokenizer);
            break;
        case Token::Text:
            // Blanks after the closing brace, such as a final line end, would otherwise be added
            // to the last paragraph.
            if (!(m_documentClosed && onlyWhitespace(t.text)))
                textBytes(t.text);
            collectText(tokenizer);
            break;
        case Token::Binary:
            // Binary payloads are pictures or objects; there is no text in them.
            flushBytes();
            m_skipCount = 0;
            m_ignorableNext = false;
            break;
        case Token::End:
            break;
        }
    }
    // Groups still open at the end leave m_state as the innermost one had it, and the remaining
    // text is finished with that state.
    if (!m_stack.empty() || m_overflowDepth > 0)
        m_problems.add(Problem::MissingCloseBrace);
    if (m_state.destination == Destination::FontTable && m_fontStarted)
        finishFont();
    settleText();
    // The last paragraph may have no \par of its own, so finish() gets its format, along with a
    // page break that no paragraph or cell has taken up yet.
    ParaState para = m_state.para;
    para.pageBreakBefore = para.pageBreakBefore || m_pageBreakPending;
    m_sink.finish(para, m_state.chr);
}

// Body text is mostly plain bytes and \'hh escapes, and both only join the bytes to decode, so
// they are taken in bulk instead of a token at a time while nothing else could happen to them.
void Builder::collectText(Tokenizer& tokenizer)
{
    if (m_state.destination == Destination::Text && m_skipCount == 0 && !m_documentClosed)
        tokenizer.readTextBytes(m_bytes);
}

// m_stack holds the states of the enclosing groups and m_state the current one, which a new group
// inherits unchanged.
void Builder::groupStart()
{
    // With the stack full, two more opening braces raise m_overflowDepth to 2, and the next two
    // closing braces lower it to 0 without popping anything. The closing brace after them then
    // restores the right state.
    if (m_stack.size() >= MaxDepth) {
        // Deeper groups become part of the deepest one; their braces still balance.
        ++m_overflowDepth;
        m_problems.add(Problem::TooDeep);
        return;
    }
    m_stack.push_back(m_state);
}

void Builder::groupEnd()
{
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.empty()) {
        m_problems.add(Problem::ExtraCloseBrace);
        return;
    }
    // Both finishing steps come before the restore because they depend on the destination that is
    // ending: finishFont decodes its last bytes with the code page of the font being read.
    if (m_state.destination == Destination::FontTable && m_fontStarted)
        finishFont();
    // A name may come in pieces, in groups of its own: it is whole when its destination ends.
    if (m_state.destination == Destination::BookmarkName &&
        m_stack.back().destination != Destination::BookmarkName)
        finishBookmark();
    m_state = m_stack.back();
    m_stack.pop_back();
    // The stack empties when the outermost group closes; from then on run() reports whatever
    // follows, except blank text.
    if (m_stack.empty())
        m_documentClosed = true;
}

// The \* mark applies to one word, so it is taken off before any early return. Nothing counts
// inside a skipped group, whose destination lasts until groupEnd restores the outer one. A name
// longer than MaxNameLength is treated as unknown without a lookup.
void Builder::controlWord(const Token& t)
{
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    if (m_state.destination == Destination::Skip)
        return;
    // A whole control word can be the fallback of a \uN, and it counts as one character.
    if (m_skipCount > 0) {
        --m_skipCount;
        return;
    }

    const ControlWordInfo* info =
        t.text.size() <= Tokenizer::MaxNameLength ? findControlWord(t.text) : nullptr;
    // After \*, a word that is no known destination makes the rest of its group skipped. Without
    // \*, an unknown word is passed over alone and the text of its group is kept.
    if (ignorable && (!info || info->kind != WordKind::Destination)) {
        m_state.destination = Destination::Skip;
        return;
    }
    if (!info)
        return;
    if (info->kind == WordKind::Destination) {
        if (info->word == Word::ReaderNote && m_state.destination == Destination::Text &&
            !m_stack.empty()) {
            // The mark sits in a group of its own: it marks the paragraph that holds the group.
            m_stack.back().para.readerNote = true;
        }
        // Text in UnicodeAlternative is dropped until this word brings back the destination saved
        // when the alternative began, so one version of the text is read and not both. In other
        // destinations the word has no effect.
        if (info->word == Word::UnicodeDestination) {
            if (m_state.destination == Destination::UnicodeAlternative)
                m_state.destination = m_state.outerDestination;
            return;
        }
        const auto target = static_cast<Destination>(info->extra);
        if (target == Destination::UnicodeAlternative)
            m_state.outerDestination = m_state.destination;
        // An entry left half-read by an earlier table must not leak into this one. Fonts and
        // colours already stored in m_tables stay.
        if (target == Destination::FontTable) {
            m_fontStarted = false;
            m_font = FontEntry{};
        }
        if (target == Destination::ColorTable) {
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        if (target == Destination::BookmarkName) {
            m_bookmarkName.clear();
            // Start and end words share one destination, so this flag tells finishBookmark which
            // of them the name belongs to.
            m_bookmarkStarts = info->word == Word::BookmarkStart;
        }
        m_state.destination = target;
        return;
    }
    switch (m_state.destination) {
    case Destination::Text:
        textWord(*info, t);
        break;
    case Destination::FontTable:
        fontTableWord(*info, t);
        break;
    case Destination::ColorTable:
        colorTableWord(*info, t);
        break;
    case Destination::Skip:
    case Destination::UnicodeAlternative:
    case Destination::BookmarkName:
        break;
    }
}

void Builder::fontTableWord(const ControlWordInfo& info, const Token& t)
{
    switch (info.word) {
    case Word::FontNumber:
        // A name without its closing semicolon is stored when the next font number arrives. run()
        // has already flushed the bytes, so the name is complete here.
        if (m_fontStarted && !m_font.name.isEmpty())
            finishFont();
        m_fontNumber = t.parameter;
        m_font = FontEntry{};
        m_fontStarted = true;
        break;
    case Word::FontCharset:
        m_font.codePage = codePageForCharset(t.parameter);
        break;
    case Word::FontCodePage:
        // A positive page replaces the one derived from the charset; zero or less leaves that one
        // in force.
        if (t.parameter > 0)
            m_font.codePage = t.parameter;
        break;
    case Word::Unicode:
        unicode(t.parameter);
        break;
    case Word::UnicodeSkip:
        m_state.unicodeSkip = std::max(0, t.parameter);
        break;
    case Word::SymbolWord:
        appendChar(info.extra);
        break;
    default:
        break;
    }
}

// Gathers the components until textBytes meets the semicolon that stores them. Values are limited
// to a byte, so 300 becomes 255. m_colorSet tells an explicit black, with all three at 0, from an
// entry that names no components.
void Builder::colorTableWord(const ControlWordInfo& info, const Token& t)
{
    const int v = std::clamp(t.parameter, 0, 255);
    switch (info.word) {
    case Word::Red:
        m_red = v;
        m_colorSet = true;
        break;
    case Word::Green:
        m_green = v;
        m_colorSet = true;
        break;
    case Word::Blue:
        m_blue = v;
        m_colorSet = true;
        break;
    default:
        break;
    }
}

void Builder::textWord(const ControlWordInfo& info, const Token& t)
{
    const int p = t.parameter;
    // A switch such as \b is on without a number or with a nonzero one, and \b0 turns it off.
    const bool on = !t.hasParameter || p != 0;
    CharState& c = m_state.chr;
    ParaState& para = m_state.para;
    PageSetup& page = m_tables.page;
    switch (info.word) {
    case Word::Ansi:
        m_documentCodePage = 1252;
        break;
    case Word::Mac:
        m_documentCodePage = 10000;
        break;
    case Word::Pc:
        m_documentCodePage = 437;
        break;
    case Word::Pca:
        m_documentCodePage = 850;
        break;
    case Word::AnsiCodePage:
        if (p > 0)
            m_documentCodePage = p;
        break;
    case Word::DefaultFont:
        m_tables.defaultFont = p;
        // The current text takes the default font at once, since it may never name a font itself;
        // groups opened later inherit it.
        c.font = p;
        break;
    case Word::Unicode:
        unicode(p);
        break;
    case Word::UnicodeSkip:
        // The count lives in m_state, so it returns to the outer group's value when the group
        // ends.
        m_state.unicodeSkip = std::max(0, p);
        break;
    case Word::PaperWidth:
        page.paperWidth = std::clamp(p, 0, MaxTwips);
        page.seen = true;
        break;
    case Word::PaperHeight:
        page.paperHeight = std::clamp(p, 0, MaxTwips);
        page.seen = true;
        break;
    case Word::MarginLeft:
        page.marginLeft = std::clamp(p, 0, MaxTwips);
        page.seen = true;
        break;
    case Word::MarginRight:
        page.marginRight = std::clamp(p, 0, MaxTwips);
        page.seen = true;
        break;
    case Word::MarginTop:
        page.marginTop = std::clamp(p, 0, MaxTwips);
        page.seen = true;
        break;
    case Word::MarginBottom:
        page.marginBottom = std::clamp(p, 0, MaxTwips);
        page.seen = true;
        break;
    case Word::Par:
    case Word::Sect:
        endParagraph();
        break;
    case Word::Line:
        appendChar(0x2028);
        break;
    case Word::Tab:
        appendChar(u'\t');
        break;
    case Word::Page:
        // A page break starts a new block here, so text after it cannot share the paragraph.
        if (m_paragraphHasContent)
            endParagraph();
        // The break waits in the builder until the next paragraph or cell ends, which then gets
        // pageBreakBefore.
        m_pageBreakPending = true;
        break;
    case Word::Pard:
        // Clears tab stops and the table flag along with the rest. A break from \page is held
        // outside ParaState and survives.
        para = ParaState{};
        break;
    case Word::AlignLeft:
        para.alignment = Alignment::Left;
        break;
    case Word::AlignCenter:
        para.alignment = Alignment::Center;
        break;
    case Word::AlignRight:
        para.alignment = Alignment::Right;
        break;
    case Word::AlignJustify:
        para.alignment = Alignment::Justify;
        break;
    case Word::LeftIndent:
        para.leftIndent = clampTwips(p);
        break;
    case Word::RightIndent:
        para.rightIndent = clampTwips(p);
        break;
    case Word::FirstIndent:
        para.firstIndent = clampTwips(p);
        break;
    case Word::SpaceBefore:
        para.spaceBefore = std::clamp(p, 0, MaxTwips);
        break;
    case Word::SpaceAfter:
        para.spaceAfter = std::clamp(p, 0, MaxTwips);
        break;
    case Word::LineSpacing:
        para.lineSpacing = clampTwips(p);
        break;
    case Word::LineMultiple:
        para.lineMultiple = on;
        break;
    case Word::TabCenter:
        para.pendingTabKind = TabKind::Center;
        break;
    case Word::TabRight:
        para.pendingTabKind = TabKind::Right;
        break;
    case Word::TabDecimal:
        para.pendingTabKind = TabKind::Decimal;
        break;
    case Word::TabStop:
    case Word::TabBar:
        // Stops beyond the cap are dropped; a bar tab is kept as a plain stop.
        if (para.tabCount < ParaState::MaxTabs)
            para.tabs[para.tabCount++] = {clampTwips(p), para.pendingTabKind};
        // A kind holds for one stop: after a right-tab word, stops at 5000 and 7000 become a right
        // and a left one.
        para.pendingTabKind = TabKind::Left;
        break;
    case Word::PageBreakBefore:
        para.pageBreakBefore = on;
        break;
    case Word::Plain:
        c = plainChar();
        break;
    case Word::Bold:
        c.bold = on;
        break;
    case Word::Italic:
        c.italic = on;
        break;
    case Word::Underline:
        c.underline = on;
        break;
    case Word::UnderlineNone:
        c.underline = false;
        break;
    case Word::Strike:
        c.strike = on;
        break;
    case Word::Hidden:
        c.hidden = on;
        break;
    case Word::Caps:
        c.caps = on;
        break;
    case Word::SmallCaps:
        c.smallCaps = on;
        break;
    case Word::FontSize:
        // RTF gives sizes in half-points, so a missing, zero or negative size becomes 24, that is
        // 12 points, and a size of 1 is raised to 2.
        c.size = t.hasParameter && p > 0 ? std::clamp(p, 2, 3276) : 24;
        break;
    case Word::FontNumber:
        c.font = p;
        break;
    case Word::Color:
        c.color = std::max(0, p);
        break;
    case Word::Background:
        c.background = std::max(0, p);
        break;
    case Word::Super:
        c.vertical = 1;
        break;
    case Word::Sub:
        c.vertical = -1;
        break;
    case Word::NoSuperSub:
        c.vertical = 0;
        break;
    case Word::InTable:
        para.inTable = true;
        break;
    case Word::NestingLevel:
        para.inTable = p > 0;
        break;
    case Word::Cell: {
        if (!para.inTable)
            m_problems.add(Problem::CellOutsideTable);
        settleText();
        // Works on a copy, so that marking the cell as in a table, or giving it the pending break,
        // does not alter the paragraph format that later text inherits.
        ParaState cellPara = para;
        cellPara.inTable = true;
        cellPara.pageBreakBefore = cellPara.pageBreakBefore || m_pageBreakPending;
        m_pageBreakPending = false;
        m_sink.cell(cellPara, c);
        m_paragraphHasContent = false;
        break;
    }
    case Word::NestedCell:
    case Word::NestedRow: {
        // Nested tables are flattened: each nested cell becomes a paragraph of the outer cell.
        settleText();
        // A pending page break is not taken up here; it stays for the next ordinary paragraph or
        // cell.
        ParaState cellPara = para;
        cellPara.inTable = true;
        m_sink.paragraph(cellPara, c);
        m_paragraphHasContent = false;
        break;
    }
    case Word::Row:
        settleText();
        // The row definition is not reset afterwards, so a following row without its own
        // definition reuses it.
        m_sink.row(m_tables.row);
        m_paragraphHasContent = false;
        break;
    case Word::RowDefaults:
        m_tables.row = RowDef{};
        m_borderContext = false;
        break;
    case Word::CellRight:
        if (m_tables.row.cellRight.size() < RowDef::MaxCells)
            m_tables.row.cellRight.push_back(clampTwips(p));
        break;
    case Word::RowGap:
        m_tables.row.gap = std::clamp(p, 0, 2000);
        break;
    case Word::RowLeft:
        m_tables.row.left = clampTwips(p);
        break;
    case Word::RowAlignLeft:
        m_tables.row.alignment = Alignment::Left;
        break;
    case Word::RowAlignCenter:
        m_tables.row.alignment = Alignment::Center;
        break;
    case Word::RowAlignRight:
        m_tables.row.alignment = Alignment::Right;
        break;
    case Word::CellBorderSide:
        // A border style names no owner. This flag remembers whether the last side named was a
        // cell's, so that paragraph borders do not give the row borders.
        m_borderContext = true;
        break;
    case Word::ParagraphBorderSide:
        m_borderContext = false;
        break;
    case Word::BorderStyle:
        if (m_borderContext)
            m_tables.row.borders = true;
        break;
    case Word::SymbolWord:
        appendChar(info.extra);
        break;
    default:
        break;
    }
}

void Builder::controlSymbol(unsigned char c)
{
    if (c == '*') {
        m_ignorableNext = true;
        return;
    }
    m_ignorableNext = false;
    const Destination d = m_state.destination;
    if (d != Destination::Text && d != Destination::FontTable)
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        // Escaped braces and backslashes join the waiting bytes, which keeps them in order with
        // the text around them and needs no flush.
        m_bytes.push_back(static_cast<char>(c));
        return;
    case '~':
    case '-':
    case '_':
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        appendChar(c == '~' ? char16_t{0x00A0} : c == '-' ? char16_t{0x00AD} : char16_t{0x2011});
        return;
    case '\n':
    case '\r':
        // A backslash before a line end acts as \par in body text, so the bytes before it go into
        // the paragraph that ends here.
        flushBytes();
        m_skipCount = 0;
        if (d == Destination::Text)
            endParagraph();
        return;
    default:
        flushBytes();
        m_skipCount = 0;
        return;
    }
}

void Builder::textBytes(QByteArrayView bytes)
{
    switch (m_state.destination) {
    case Destination::Skip:
    case Destination::UnicodeAlternative:
        return;
    case Destination::BookmarkName:
        // The length is checked before appending, so the name stays under twice the cap: 255 bytes
        // can grow by 256 to 511, and then nothing more is added.
        if (m_bookmarkName.size() < MaxBookmarkName)
            m_bookmarkName.append(bytes.data(), static_cast<std::size_t>(std::min<qsizetype>(
                                                    bytes.size(), MaxBookmarkName)));
        return;
    case Destination::ColorTable:
        // Each semicolon stores one colour, and its place in the list is its number. A table that
        // opens with a bare semicolon therefore has a default entry as colour 0, and the first one
        // with components is colour 1.
        for (const char ch : bytes) {
            if (ch != ';')
                continue;
            m_tables.colors.push_back(m_colorSet ? Rgb{static_cast<std::uint8_t>(m_red),
                                                       static_cast<std::uint8_t>(m_green),
                                                       static_cast<std::uint8_t>(m_blue), true}
                                                 : Rgb{});
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        return;
    case Destination::FontTable:
        // One piece of text can end a font and begin another: "Arial;Times" stores Arial and
        // leaves Times open for the bytes to come.
        while (!bytes.isEmpty()) {
            const qsizetype semi = bytes.indexOf(';');
            if (semi < 0) {
                m_bytes.append(bytes.data(), static_cast<std::size_t>(bytes.size()));
                m_fontStarted = true;
                return;
            }
            m_bytes.append(bytes.data(), static_cast<std::size_t>(semi));
            m_fontStarted = true;
            finishFont();
            bytes = bytes.sliced(semi + 1);
        }
        return;
    case Destination::Text:
        // With one fallback character due, "?bc" loses the question mark and keeps "bc". If the
        // text is shorter than the count, the remainder is taken from the tokens that follow.
        if (m_skipCount > 0) {
            const qsizetype n = std::min<qsizetype>(m_skipCount, bytes.size());
            m_skipCount -= static_cast<int>(n);
            bytes = bytes.sliced(n);
        }
        m_bytes.append(bytes.data(), static_cast<std::size_t>(bytes.size()));
        return;
    }
}

void Builder::hexByte(unsigned char b)
{
    const Destination d = m_state.destination;
    if (d != Destination::Text && d != Destination::FontTable)
        return;
    // A hex escape counts as one fallback character, however it would decode.
    if (m_skipCount > 0) {
        --m_skipCount;
        return;
    }
    m_bytes.push_back(static_cast<char>(b));
}

void Builder::unicode(int value)
{
    flushBytes();
    // RTF writes code units above 32767 as negative numbers.
    int v = value < 0 ? value + 65536 : value;
    if (v < 0 || v > 0xFFFF) {
        m_problems.add(Problem::BadUnicode);
        v = 0xFFFD;
    }
    const char16_t ch = static_cast<char16_t>(v);
    appendText(QStringView(&ch, 1));
    // Set last, so that the count covers what follows this character. It replaces any count left
    // over from an earlier one.
    m_skipCount = m_state.unicodeSkip;
}

void Builder::appendChar(char16_t c)
{
    flushBytes();
    appendText(QStringView(&c, 1));
}

// Where text goes in the current destination, or nullptr when it is dropped. A change of
// formatting hands the run so far to the sink first.
QString* Builder::textTarget()
{
    const Destination d = m_state.destination;
    if (d == Destination::FontTable) {
        m_fontStarted = true;
        return &m_font.name;
    }
    if (d != Destination::Text || m_state.chr.hidden)
        return nullptr;
    // The active bookmark is made part of the format here, so entering or leaving a bookmark's
    // range splits the run just as a change to bold does.
    m_state.chr.bookmark = m_activeBookmark;
    if (!m_run.isEmpty() && !(m_runFormat == m_state.chr))
        flushRun();
    if (m_run.isEmpty())
        m_runFormat = m_state.chr;
    return &m_run;
}

// Appends `count` UTF-16 code units to `out`, mending what the document model cannot hold:
// lone surrogates, control characters, paragraph separators and the code points it reserves.
// The common units are stored straight into the reserved space; only the rest take the slow path.
// Returns whether anything was appended.
template <typename UnitAt> bool Builder::appendUnits(QString& out, qsizetype count, UnitAt unitAt)
{
    const qsizetype before = out.size();
    // A pending high surrogate can add one unit beyond the input's own. The units are written
    // into reserved space past the end, and one resize at the end makes them part of the string.
    const qsizetype needed = before + count + 1;
    // The string must be unshared before data() is taken, or that call could copy it into a buffer
    // without the reserved room. Doubling the capacity keeps many small appends from reallocating
    // each time.
    if (!out.isDetached() || out.capacity() < needed)
        out.reserve(std::max(needed, 2 * out.capacity()));
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = begin + before;
    char16_t high = m_pendingHigh;
    for (qsizetype i = 0; i < count; ++i) {
        char16_t u = unitAt(i);
        // The shortcut is closed while a high surrogate waits, because the next unit decides
        // whether that one is half of a pair or an error.
        if (u >= 0x20 && u < 0x2029 && !high) {
            *dst++ = u;
            continue;
        }
        if (high) {
            if (isLowSurrogate(u)) {
                *dst++ = high;
                *dst++ = u;
                high = 0;
                continue;
            }
            // The lone high surrogate becomes U+FFFD, and the current unit still goes through the
            // tests below. It may itself be a new high surrogate.
            high = 0;
            m_problems.add(Problem::BadUnicode);
            *dst++ = 0xFFFD;
        }
        if (isHighSurrogate(u)) {
            high = u;
            continue;
        }
        if (isLowSurrogate(u)) {
            m_problems.add(Problem::BadUnicode);
            u = 0xFFFD;
        } else if (u < 0x20) {
            if (u != u'\t') {
                m_problems.add(Problem::ControlCharacters);
                continue;
            }
        } else if (u == 0x2029) {
            u = 0x2028;
        } else if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF) {
            // The document model uses these code points for frames and objects.
            m_problems.add(Problem::BadUnicode);
            u = 0xFFFD;
        }
        *dst++ = u;
    }
    m_pendingHigh = high;
    const qsizetype after = dst - begin;
    out.resize(after);
    return after > before;
}

void Builder::appendText(QStringView s)
{
    QString* out = textTarget();
    if (!out)
        return;
    const char16_t* units = s.utf16();
    // Only units added to m_run count as paragraph content, which \page looks at; a font's name
    // goes through here as well and must not count.
    if (appendUnits(*out, s.size(), [units](qsizetype i) { return units[i]; }) && out == &m_run)
        m_paragraphHasContent = true;
}

void Builder::flushBytes()
{
    if (m_bytes.empty())
        return;
    const QByteArrayView bytes(m_bytes.data(), static_cast<qsizetype>(m_bytes.size()));
    const int page = codePage();
    // A multi-byte character may take several bytes for one unit, so these pages decode into a
    // string of their own first and cannot use the table below.
    if (isMultiByteCodePage(page)) {
        QString decoded;
        if (!m_decoder.decode(bytes, page, decoded))
            m_problems.add(Problem::UnknownCodePage);
        m_bytes.clear();
        appendText(decoded);
        return;
    }
    // Single-byte pages decode straight into the target, one table load per byte.
    bool known = true;
    const char16_t* units = m_decoder.byteTable(page, &known);
    if (!known)
        m_problems.add(Problem::UnknownCodePage);
    if (QString* out = textTarget()) {
        const char* data = bytes.data();
        const auto unitAt = [units, data](qsizetype i) {
            return units[static_cast<unsigned char>(data[i])];
        };
        if (appendUnits(*out, bytes.size(), unitAt) && out == &m_run)
            m_paragraphHasContent = true;
    }
    // Cleared even when there was no target, so hidden text cannot turn up later in visible text.
    m_bytes.clear();
}

void Builder::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_sink.text(m_run, m_runFormat);
    m_run.resize(0); // keeps the buffer for the next run
}

// A bookmark's name is complete: text from here on is in its range (\bkmkstart), or no longer
// (\bkmkend of the bookmark whose range it is in).
void Builder::finishBookmark()
{
    const QString name = QString::fromLatin1(m_bookmarkName).trimmed();
    m_bookmarkName.clear();
    if (name.isEmpty())
        return;
    auto& names = m_tables.bookmarks;
    if (m_bookmarkStarts) {
        if (names.size() < MaxBookmarks) {
            names.push_back(name);
            // The number is the name's position counted from 1: the first bookmark gets 1 and is
            // found again at names[0].
            m_activeBookmark = static_cast<std::uint16_t>(names.size());
        }
    } else if (m_activeBookmark > 0 && names[m_activeBookmark - 1u] == name) {
        m_activeBookmark = 0;
    }
}

// Hands everything read so far to the sink; a high surrogate with no partner becomes U+FFFD.
void Builder::settleText()
{
    flushBytes();
    if (m_pendingHigh) {
        // Reset before the append; otherwise appendUnits would find the surrogate still waiting
        // and put out a second U+FFFD.
        m_pendingHigh = 0;
        m_problems.add(Problem::BadUnicode);
        appendText(u"\uFFFD");
    }
    flushRun();
}

void Builder::endParagraph()
{
    settleText();
    ParaState para = m_state.para;
    para.pageBreakBefore = para.pageBreakBefore || m_pageBreakPending;
    // Taken up by this paragraph, so that the one after it does not start a new page as well.
    m_pageBreakPending = false;
    m_sink.paragraph(para, m_state.chr);
    m_paragraphHasContent = false;
}

void Builder::finishFont()
{
    // Decoding has to come before m_font is copied and reset, because it appends to m_font.name
    // and uses m_font.codePage.
    flushBytes();
    FontEntry entry = m_font;
    entry.name = entry.name.trimmed();
    m_tables.fonts.insert(m_fontNumber, entry);
    // The new entry may change the code page of the font number held in the cache.
    m_cacheValid = false;
    m_font = FontEntry{};
    m_fontStarted = false;
}

// A font's own code page wins over the document's, and 0 stands for none. Just the font's page is
// cached, so a change of the document's page takes effect without clearing the cache.
int Builder::codePage()
{
    if (m_state.destination == Destination::FontTable)
        return m_font.codePage ? m_font.codePage : m_documentCodePage;
    if (!m_cacheValid || m_cachedFont != m_state.chr.font) {
        const auto it = m_tables.fonts.constFind(m_state.chr.font);
        m_cachedFont = m_state.chr.font;
        m_cachedFontCodePage = it != m_tables.fonts.constEnd() ? it->codePage : 0;
        m_cacheValid = true;
    }
    return m_cachedFontCodePage ? m_cachedFontCodePage : m_documentCodePage;
}

// Starts from a fresh state with the document's default font; textTarget sets the bookmark again
// when text follows, so \plain does not end a bookmark's range.
CharState Builder::plainChar() const
{
    CharState c;
    c.font = m_tables.defaultFont;
    return c;
}

} // namespace rtf
