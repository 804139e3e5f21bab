#include "builder.h"

#include <algorithm>

namespace rtf {

namespace {

// Lengths beyond a few metres are nonsense in any real document; clamping keeps layout sane.
constexpr int MaxTwips = 100000;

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

bool onlyWhitespace(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace

void Builder::run(QByteArrayView input)
{
    if (input.isEmpty())
        problems_.add(Problem::EmptyInput);
    Tokenizer tokenizer(input, &problems_);
    int index = 0;
    for (Token t = tokenizer.next(); t.type != Token::End; t = tokenizer.next(), ++index) {
        if (index == 0 && t.type != Token::GroupStart)
            problems_.add(Problem::NotRtf);
        else if (index == 1 && !(t.type == Token::ControlWord && t.text == "rtf"))
            problems_.add(Problem::NotRtf);
        if (documentClosed_ && !(t.type == Token::Text && onlyWhitespace(t.text)))
            problems_.add(Problem::ContentAfterEnd);

        switch (t.type) {
        case Token::GroupStart:
            flushBytes();
            skipCount_ = 0;
            ignorableNext_ = false;
            groupStart();
            break;
        case Token::GroupEnd:
            flushBytes();
            skipCount_ = 0;
            ignorableNext_ = false;
            groupEnd();
            break;
        case Token::ControlWord:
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
            if (!(documentClosed_ && onlyWhitespace(t.text)))
                textBytes(t.text);
            collectText(tokenizer);
            break;
        case Token::Binary:
            // Binary payloads are pictures or objects; there is no text in them.
            flushBytes();
            skipCount_ = 0;
            ignorableNext_ = false;
            break;
        case Token::End:
            break;
        }
    }
    if (!stack_.empty() || overflowDepth_ > 0)
        problems_.add(Problem::MissingCloseBrace);
    if (state_.destination == Destination::FontTable && fontStarted_)
        finishFont();
    settleText();
    ParaState para = state_.para;
    para.pageBreakBefore = para.pageBreakBefore || pageBreakPending_;
    sink_.finish(para, state_.chr);
}

// Body text is mostly plain bytes and \'hh escapes, and both only join the bytes to decode, so
// they are taken in bulk instead of a token at a time while nothing else could happen to them.
void Builder::collectText(Tokenizer& tokenizer)
{
    if (state_.destination == Destination::Text && skipCount_ == 0 && !documentClosed_)
        tokenizer.readTextBytes(bytes_);
}

void Builder::groupStart()
{
    if (stack_.size() >= MaxDepth) {
        // Deeper groups become part of the deepest one; their braces still balance.
        ++overflowDepth_;
        problems_.add(Problem::TooDeep);
        return;
    }
    stack_.push_back(state_);
}

void Builder::groupEnd()
{
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (stack_.empty()) {
        problems_.add(Problem::ExtraCloseBrace);
        return;
    }
    if (state_.destination == Destination::FontTable && fontStarted_)
        finishFont();
    state_ = stack_.back();
    stack_.pop_back();
    if (stack_.empty())
        documentClosed_ = true;
}

void Builder::controlWord(const Token& t)
{
    const bool ignorable = ignorableNext_;
    ignorableNext_ = false;
    if (state_.destination == Destination::Skip)
        return;
    // A whole control word can be the fallback of a \uN, and it counts as one character.
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }

    const ControlWordInfo* info =
        t.text.size() <= Tokenizer::MaxNameLength ? findControlWord(t.text) : nullptr;
    if (ignorable && (!info || info->kind != WordKind::Destination)) {
        state_.destination = Destination::Skip;
        return;
    }
    if (!info)
        return;
    if (info->kind == WordKind::Destination) {
        if (info->word == Word::ReaderNote && state_.destination == Destination::Text &&
            !stack_.empty()) {
            // The mark sits in a group of its own: it marks the paragraph that holds the group.
            stack_.back().para.readerNote = true;
        }
        if (info->word == Word::UnicodeDestination) {
            if (state_.destination == Destination::UnicodeAlternative)
                state_.destination = state_.outerDestination;
            return;
        }
        const auto target = static_cast<Destination>(info->extra);
        if (target == Destination::UnicodeAlternative)
            state_.outerDestination = state_.destination;
        if (target == Destination::FontTable) {
            fontStarted_ = false;
            font_ = FontEntry{};
        }
        if (target == Destination::ColorTable) {
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        state_.destination = target;
        return;
    }
    switch (state_.destination) {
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
        break;
    }
}

void Builder::fontTableWord(const ControlWordInfo& info, const Token& t)
{
    switch (info.word) {
    case Word::FontNumber:
        if (fontStarted_ && !font_.name.isEmpty())
            finishFont();
        fontNumber_ = t.parameter;
        font_ = FontEntry{};
        fontStarted_ = true;
        break;
    case Word::FontCharset:
        font_.codePage = codePageForCharset(t.parameter);
        break;
    case Word::FontCodePage:
        if (t.parameter > 0)
            font_.codePage = t.parameter;
        break;
    case Word::Unicode:
        unicode(t.parameter);
        break;
    case Word::UnicodeSkip:
        state_.unicodeSkip = std::max(0, t.parameter);
        break;
    case Word::SymbolWord:
        appendChar(info.extra);
        break;
    default:
        break;
    }
}

void Builder::colorTableWord(const ControlWordInfo& info, const Token& t)
{
    const int v = std::clamp(t.parameter, 0, 255);
    switch (info.word) {
    case Word::Red:
        red_ = v;
        colorSet_ = true;
        break;
    case Word::Green:
        green_ = v;
        colorSet_ = true;
        break;
    case Word::Blue:
        blue_ = v;
        colorSet_ = true;
        break;
    default:
        break;
    }
}

void Builder::textWord(const ControlWordInfo& info, const Token& t)
{
    const int p = t.parameter;
    const bool on = !t.hasParameter || p != 0;
    CharState& c = state_.chr;
    ParaState& para = state_.para;
    PageSetup& page = tables_.page;
    switch (info.word) {
    case Word::Ansi:
        documentCodePage_ = 1252;
        break;
    case Word::Mac:
        documentCodePage_ = 10000;
        break;
    case Word::Pc:
        documentCodePage_ = 437;
        break;
    case Word::Pca:
        documentCodePage_ = 850;
        break;
    case Word::AnsiCodePage:
        if (p > 0)
            documentCodePage_ = p;
        break;
    case Word::DefaultFont:
        tables_.defaultFont = p;
        c.font = p;
        break;
    case Word::Unicode:
        unicode(p);
        break;
    case Word::UnicodeSkip:
        state_.unicodeSkip = std::max(0, p);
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
        if (paragraphHasContent_)
            endParagraph();
        pageBreakPending_ = true;
        break;
    case Word::Pard:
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
            problems_.add(Problem::CellOutsideTable);
        settleText();
        ParaState cellPara = para;
        cellPara.inTable = true;
        cellPara.pageBreakBefore = cellPara.pageBreakBefore || pageBreakPending_;
        pageBreakPending_ = false;
        sink_.cell(cellPara, c);
        paragraphHasContent_ = false;
        break;
    }
    case Word::NestedCell:
    case Word::NestedRow: {
        // Nested tables are flattened: each nested cell becomes a paragraph of the outer cell.
        settleText();
        ParaState cellPara = para;
        cellPara.inTable = true;
        sink_.paragraph(cellPara, c);
        paragraphHasContent_ = false;
        break;
    }
    case Word::Row:
        settleText();
        sink_.row(tables_.row);
        paragraphHasContent_ = false;
        break;
    case Word::RowDefaults:
        tables_.row = RowDef{};
        borderContext_ = false;
        break;
    case Word::CellRight:
        if (tables_.row.cellRight.size() < RowDef::MaxCells)
            tables_.row.cellRight.push_back(clampTwips(p));
        break;
    case Word::RowGap:
        tables_.row.gap = std::clamp(p, 0, 2000);
        break;
    case Word::RowLeft:
        tables_.row.left = clampTwips(p);
        break;
    case Word::RowAlignLeft:
        tables_.row.alignment = Alignment::Left;
        break;
    case Word::RowAlignCenter:
        tables_.row.alignment = Alignment::Center;
        break;
    case Word::RowAlignRight:
        tables_.row.alignment = Alignment::Right;
        break;
    case Word::CellBorderSide:
        borderContext_ = true;
        break;
    case Word::ParagraphBorderSide:
        borderContext_ = false;
        break;
    case Word::BorderStyle:
        if (borderContext_)
            tables_.row.borders = true;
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
        ignorableNext_ = true;
        return;
    }
    ignorableNext_ = false;
    const Destination d = state_.destination;
    if (d != Destination::Text && d != Destination::FontTable)
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        bytes_.push_back(static_cast<char>(c));
        return;
    case '~':
    case '-':
    case '_':
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        appendChar(c == '~' ? char16_t{0x00A0} : c == '-' ? char16_t{0x00AD} : char16_t{0x2011});
        return;
    case '\n':
    case '\r':
        flushBytes();
        skipCount_ = 0;
        if (d == Destination::Text)
            endParagraph();
        return;
    default:
        flushBytes();
        skipCount_ = 0;
        return;
    }
}

void Builder::textBytes(QByteArrayView bytes)
{
    switch (state_.destination) {
    case Destination::Skip:
    case Destination::UnicodeAlternative:
        return;
    case Destination::ColorTable:
        for (const char ch : bytes) {
            if (ch != ';')
                continue;
            tables_.colors.push_back(colorSet_ ? Rgb{static_cast<std::uint8_t>(red_),
                                                     static_cast<std::uint8_t>(green_),
                                                     static_cast<std::uint8_t>(blue_), true}
                                               : Rgb{});
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        return;
    case Destination::FontTable:
        while (!bytes.isEmpty()) {
            const qsizetype semi = bytes.indexOf(';');
            if (semi < 0) {
                bytes_.append(bytes.data(), static_cast<std::size_t>(bytes.size()));
                fontStarted_ = true;
                return;
            }
            bytes_.append(bytes.data(), static_cast<std::size_t>(semi));
            fontStarted_ = true;
            finishFont();
            bytes = bytes.sliced(semi + 1);
        }
        return;
    case Destination::Text:
        if (skipCount_ > 0) {
            const qsizetype n = std::min<qsizetype>(skipCount_, bytes.size());
            skipCount_ -= static_cast<int>(n);
            bytes = bytes.sliced(n);
        }
        bytes_.append(bytes.data(), static_cast<std::size_t>(bytes.size()));
        return;
    }
}

void Builder::hexByte(unsigned char b)
{
    const Destination d = state_.destination;
    if (d != Destination::Text && d != Destination::FontTable)
        return;
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    bytes_.push_back(static_cast<char>(b));
}

void Builder::unicode(int value)
{
    flushBytes();
    // RTF writes code units above 32767 as negative numbers.
    int v = value < 0 ? value + 65536 : value;
    if (v < 0 || v > 0xFFFF) {
        problems_.add(Problem::BadUnicode);
        v = 0xFFFD;
    }
    const char16_t ch = static_cast<char16_t>(v);
    appendText(QStringView(&ch, 1));
    skipCount_ = state_.unicodeSkip;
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
    const Destination d = state_.destination;
    if (d == Destination::FontTable) {
        fontStarted_ = true;
        return &font_.name;
    }
    if (d != Destination::Text || state_.chr.hidden)
        return nullptr;
    if (!run_.isEmpty() && !(runFormat_ == state_.chr))
        flushRun();
    if (run_.isEmpty())
        runFormat_ = state_.chr;
    return &run_;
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
    if (!out.isDetached() || out.capacity() < needed)
        out.reserve(std::max(needed, 2 * out.capacity()));
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = begin + before;
    char16_t high = pendingHigh_;
    for (qsizetype i = 0; i < count; ++i) {
        char16_t u = unitAt(i);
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
            high = 0;
            problems_.add(Problem::BadUnicode);
            *dst++ = 0xFFFD;
        }
        if (isHighSurrogate(u)) {
            high = u;
            continue;
        }
        if (isLowSurrogate(u)) {
            problems_.add(Problem::BadUnicode);
            u = 0xFFFD;
        } else if (u < 0x20) {
            if (u != u'\t') {
                problems_.add(Problem::ControlCharacters);
                continue;
            }
        } else if (u == 0x2029) {
            u = 0x2028;
        } else if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF) {
            // The document model uses these code points for frames and objects.
            problems_.add(Problem::BadUnicode);
            u = 0xFFFD;
        }
        *dst++ = u;
    }
    pendingHigh_ = high;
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
    if (appendUnits(*out, s.size(), [units](qsizetype i) { return units[i]; }) && out == &run_)
        paragraphHasContent_ = true;
}

void Builder::flushBytes()
{
    if (bytes_.empty())
        return;
    const QByteArrayView bytes(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
    const int page = codePage();
    if (isMultiByteCodePage(page)) {
        QString decoded;
        if (!decoder_.decode(bytes, page, decoded))
            problems_.add(Problem::UnknownCodePage);
        bytes_.clear();
        appendText(decoded);
        return;
    }
    // Single-byte pages decode straight into the target, one table load per byte.
    bool known = true;
    const char16_t* units = decoder_.byteTable(page, &known);
    if (!known)
        problems_.add(Problem::UnknownCodePage);
    if (QString* out = textTarget()) {
        const char* data = bytes.data();
        const auto unitAt = [units, data](qsizetype i) {
            return units[static_cast<unsigned char>(data[i])];
        };
        if (appendUnits(*out, bytes.size(), unitAt) && out == &run_)
            paragraphHasContent_ = true;
    }
    bytes_.clear();
}

void Builder::flushRun()
{
    if (run_.isEmpty())
        return;
    sink_.text(run_, runFormat_);
    run_.resize(0); // keeps the buffer for the next run
}

// Hands everything read so far to the sink; a high surrogate with no partner becomes U+FFFD.
void Builder::settleText()
{
    flushBytes();
    if (pendingHigh_) {
        pendingHigh_ = 0;
        problems_.add(Problem::BadUnicode);
        appendText(u"\uFFFD");
    }
    flushRun();
}

void Builder::endParagraph()
{
    settleText();
    ParaState para = state_.para;
    para.pageBreakBefore = para.pageBreakBefore || pageBreakPending_;
    pageBreakPending_ = false;
    sink_.paragraph(para, state_.chr);
    paragraphHasContent_ = false;
}

void Builder::finishFont()
{
    flushBytes();
    FontEntry entry = font_;
    entry.name = entry.name.trimmed();
    tables_.fonts.insert(fontNumber_, entry);
    cacheValid_ = false;
    font_ = FontEntry{};
    fontStarted_ = false;
}

int Builder::codePage()
{
    if (state_.destination == Destination::FontTable)
        return font_.codePage ? font_.codePage : documentCodePage_;
    if (!cacheValid_ || cachedFont_ != state_.chr.font) {
        const auto it = tables_.fonts.constFind(state_.chr.font);
        cachedFont_ = state_.chr.font;
        cachedFontCodePage_ = it != tables_.fonts.constEnd() ? it->codePage : 0;
        cacheValid_ = true;
    }
    return cachedFontCodePage_ ? cachedFontCodePage_ : documentCodePage_;
}

CharState Builder::plainChar() const
{
    CharState c;
    c.font = tables_.defaultFont;
    return c;
}

} // namespace rtf
