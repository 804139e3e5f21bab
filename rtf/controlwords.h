#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <string_view>

namespace rtf {

// Where the text of a group goes.
enum class Destination : std::uint8_t {
    Text, // the document body (also field results, list numbers)
    Skip, // read over: braces are still counted, nothing else is looked at
    FontTable,
    ColorTable,
    UnicodeAlternative, // \upr: skips its ANSI half until the \ud half turns text back on
    BookmarkName,       // \bkmkstart, \bkmkend: the group's text names the bookmark
};

enum class WordKind : std::uint8_t {
    Flag,        // takes no parameter, or ignores it
    Toggle,      // on without a parameter, off with 0
    Value,       // needs its parameter
    Destination, // starts a destination for the rest of the group
    Symbol,      // stands for one character
};

enum class Word : std::uint8_t {
    // document
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    Unicode,
    UnicodeSkip,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    // tables of the header
    FontNumber,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // paragraphs
    Par,
    Line,
    Tab,
    Page,
    Sect,
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    PageBreakBefore,
    TabStop,
    TabBar,
    TabCenter,
    TabRight,
    TabDecimal,
    // characters
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Color,
    Background,
    Super,
    Sub,
    NoSuperSub,
    Hidden,
    Caps,
    SmallCaps,
    // tables
    InTable,
    NestingLevel,
    Cell,
    Row,
    NestedCell,
    NestedRow,
    RowDefaults,
    CellRight,
    RowGap,
    RowLeft,
    RowAlignLeft,
    RowAlignCenter,
    RowAlignRight,
    CellBorderSide,
    BorderStyle,
    BorderNone,
    ParagraphBorderSide,
    // destinations and characters
    DestinationWord,
    SymbolWord,
    UnicodeDestination,
    ReaderNote,
    BookmarkStart,
    BookmarkEnd,
};

struct ControlWordInfo {
    std::string_view name;
    WordKind kind;
    Word word;
    // For Symbol: the UTF-16 code unit. For Destination: the Destination it starts.
    std::uint16_t extra;
};

// Finds a control word by name through a hash table built at compile time; nullptr if unknown.
const ControlWordInfo* findControlWord(QByteArrayView name);

} // namespace rtf
