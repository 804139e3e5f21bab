#include "rtf/controlwords.h"

#include <array>
#include <string_view>

namespace rtf {

namespace {

constexpr std::uint16_t dest(Destination d)
{
    return static_cast<std::uint16_t>(d);
}

constexpr ControlWordInfo skipDest(std::string_view name)
{
    return {name, WordKind::Destination, Word::DestinationWord, dest(Destination::Skip)};
}
constexpr ControlWordInfo textDest(std::string_view name)
{
    return {name, WordKind::Destination, Word::DestinationWord, dest(Destination::Text)};
}
constexpr ControlWordInfo symbol(std::string_view name, std::uint16_t ch)
{
    return {name, WordKind::Symbol, Word::SymbolWord, ch};
}
constexpr ControlWordInfo flag(std::string_view name, Word w)
{
    return {name, WordKind::Flag, w, 0};
}
constexpr ControlWordInfo toggle(std::string_view name, Word w)
{
    return {name, WordKind::Toggle, w, 0};
}
constexpr ControlWordInfo value(std::string_view name, Word w)
{
    return {name, WordKind::Value, w, 0};
}

// Kept in strict byte order of the names, so duplicates stand out; a static_assert checks it.
constexpr std::array table{
    skipDest("annotation"),
    flag("ansi", Word::Ansi),
    value("ansicpg", Word::AnsiCodePage),
    skipDest("atnauthor"),
    skipDest("atndate"),
    skipDest("atnid"),
    skipDest("atnref"),
    skipDest("atrfend"),
    skipDest("atrfstart"),
    toggle("b", Word::Bold),
    skipDest("background"),
    ControlWordInfo{"bkmkend", WordKind::Destination, Word::BookmarkEnd,
                    dest(Destination::BookmarkName)},
    ControlWordInfo{"bkmkstart", WordKind::Destination, Word::BookmarkStart,
                    dest(Destination::BookmarkName)},
    value("blue", Word::Blue),
    flag("box", Word::ParagraphBorderSide),
    flag("brdrb", Word::ParagraphBorderSide),
    flag("brdrdash", Word::BorderStyle),
    flag("brdrdb", Word::BorderStyle),
    flag("brdrdot", Word::BorderStyle),
    flag("brdrhair", Word::BorderStyle),
    flag("brdrl", Word::ParagraphBorderSide),
    flag("brdrnil", Word::BorderNone),
    flag("brdrnone", Word::BorderNone),
    flag("brdrr", Word::ParagraphBorderSide),
    flag("brdrs", Word::BorderStyle),
    flag("brdrsh", Word::BorderStyle),
    flag("brdrt", Word::ParagraphBorderSide),
    flag("brdrth", Word::BorderStyle),
    flag("brdrtriple", Word::BorderStyle),
    symbol("bullet", 0x2022),
    toggle("caps", Word::Caps),
    value("cb", Word::Background),
    flag("cell", Word::Cell),
    value("cellx", Word::CellRight),
    value("cf", Word::Color),
    flag("clbrdrb", Word::CellBorderSide),
    flag("clbrdrl", Word::CellBorderSide),
    flag("clbrdrr", Word::CellBorderSide),
    flag("clbrdrt", Word::CellBorderSide),
    skipDest("colorschememapping"),
    ControlWordInfo{"colortbl", WordKind::Destination, Word::DestinationWord,
                    dest(Destination::ColorTable)},
    flag("column", Word::Par),
    skipDest("comment"),
    value("cpg", Word::FontCodePage),
    skipDest("datafield"),
    skipDest("datastore"),
    value("deff", Word::DefaultFont),
    skipDest("docvar"),
    symbol("emdash", 0x2014),
    symbol("emspace", 0x2003),
    symbol("endash", 0x2013),
    symbol("enspace", 0x2002),
    value("f", Word::FontNumber),
    skipDest("falt"),
    value("fcharset", Word::FontCharset),
    value("fi", Word::FirstIndent),
    skipDest("filetbl"),
    skipDest("fldinst"),
    textDest("fldrslt"),
    ControlWordInfo{"fonttbl", WordKind::Destination, Word::DestinationWord,
                    dest(Destination::FontTable)},
    skipDest("footer"),
    skipDest("footerf"),
    skipDest("footerl"),
    skipDest("footerr"),
    skipDest("footnote"),
    value("fs", Word::FontSize),
    skipDest("ftncn"),
    skipDest("ftnsep"),
    skipDest("ftnsepc"),
    skipDest("generator"),
    value("green", Word::Green),
    skipDest("header"),
    skipDest("headerf"),
    skipDest("headerl"),
    skipDest("headerr"),
    value("highlight", Word::Background),
    toggle("i", Word::Italic),
    skipDest("info"),
    flag("intbl", Word::InTable),
    value("itap", Word::NestingLevel),
    skipDest("latentstyles"),
    symbol("ldblquote", 0x201C),
    value("li", Word::LeftIndent),
    value("lin", Word::LeftIndent),
    flag("line", Word::Line),
    skipDest("listoverridetable"),
    skipDest("listpicture"),
    skipDest("listtable"),
    textDest("listtext"),
    symbol("lquote", 0x2018),
    symbol("ltrmark", 0x200E),
    flag("mac", Word::Mac),
    value("margb", Word::MarginBottom),
    value("margl", Word::MarginLeft),
    value("margr", Word::MarginRight),
    value("margt", Word::MarginTop),
    skipDest("mmathPr"),
    flag("nestcell", Word::NestedCell),
    flag("nestrow", Word::NestedRow),
    skipDest("nesttableprops"),
    skipDest("nonesttables"),
    skipDest("nonshppict"),
    flag("nosupersub", Word::NoSuperSub),
    skipDest("object"),
    flag("page", Word::Page),
    toggle("pagebb", Word::PageBreakBefore),
    value("paperh", Word::PaperHeight),
    value("paperw", Word::PaperWidth),
    flag("par", Word::Par),
    flag("pard", Word::Pard),
    flag("pc", Word::Pc),
    flag("pca", Word::Pca),
    skipDest("pgdsctbl"),
    skipDest("pict"),
    flag("plain", Word::Plain),
    skipDest("pn"),
    skipDest("pnseclvl"),
    textDest("pntext"),
    skipDest("pntxta"),
    skipDest("pntxtb"),
    flag("qc", Word::AlignCenter),
    flag("qd", Word::AlignJustify),
    flag("qj", Word::AlignJustify),
    flag("ql", Word::AlignLeft),
    symbol("qmspace", 0x2005),
    flag("qr", Word::AlignRight),
    symbol("rdblquote", 0x201D),
    // Our own mark of a note to the reader; word processors skip it as an unknown \* group.
    ControlWordInfo{"readernote", WordKind::Destination, Word::ReaderNote, dest(Destination::Skip)},
    value("red", Word::Red),
    skipDest("revtbl"),
    value("ri", Word::RightIndent),
    value("rin", Word::RightIndent),
    flag("row", Word::Row),
    symbol("rquote", 0x2019),
    skipDest("rsidtbl"),
    value("rtf", Word::Rtf),
    symbol("rtlmark", 0x200F),
    value("sa", Word::SpaceAfter),
    value("sb", Word::SpaceBefore),
    toggle("scaps", Word::SmallCaps),
    flag("sect", Word::Sect),
    skipDest("shp"),
    skipDest("shpinst"),
    value("sl", Word::LineSpacing),
    value("slmult", Word::LineMultiple),
    toggle("strike", Word::Strike),
    toggle("striked", Word::Strike),
    skipDest("stylesheet"),
    flag("sub", Word::Sub),
    flag("super", Word::Super),
    flag("tab", Word::Tab),
    value("tb", Word::TabBar),
    skipDest("tc"),
    skipDest("template"),
    skipDest("themedata"),
    flag("tqc", Word::TabCenter),
    flag("tqdec", Word::TabDecimal),
    flag("tqr", Word::TabRight),
    flag("trbrdrb", Word::CellBorderSide),
    flag("trbrdrh", Word::CellBorderSide),
    flag("trbrdrl", Word::CellBorderSide),
    flag("trbrdrr", Word::CellBorderSide),
    flag("trbrdrt", Word::CellBorderSide),
    flag("trbrdrv", Word::CellBorderSide),
    value("trgaph", Word::RowGap),
    value("trleft", Word::RowLeft),
    flag("trowd", Word::RowDefaults),
    flag("trqc", Word::RowAlignCenter),
    flag("trql", Word::RowAlignLeft),
    flag("trqr", Word::RowAlignRight),
    value("tx", Word::TabStop),
    value("u", Word::Unicode),
    value("uc", Word::UnicodeSkip),
    ControlWordInfo{"ud", WordKind::Destination, Word::UnicodeDestination, dest(Destination::Text)},
    toggle("ul", Word::Underline),
    toggle("uld", Word::Underline),
    toggle("uldash", Word::Underline),
    toggle("uldashd", Word::Underline),
    toggle("uldashdd", Word::Underline),
    toggle("uldb", Word::Underline),
    toggle("ulhwave", Word::Underline),
    toggle("ulldash", Word::Underline),
    flag("ulnone", Word::UnderlineNone),
    toggle("ulth", Word::Underline),
    toggle("ulthd", Word::Underline),
    toggle("ulthdash", Word::Underline),
    toggle("ulw", Word::Underline),
    toggle("ulwave", Word::Underline),
    ControlWordInfo{"upr", WordKind::Destination, Word::DestinationWord,
                    dest(Destination::UnicodeAlternative)},
    skipDest("userprops"),
    toggle("v", Word::Hidden),
    skipDest("xe"),
    skipDest("xmlnstbl"),
    symbol("zwj", 0x200D),
    symbol("zwnj", 0x200C),
};

constexpr bool sorted()
{
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (!(table[i - 1].name < table[i].name))
            return false;
    }
    return true;
}
static_assert(sorted(), "control word table must be sorted by name");

// An open-addressing hash table over the names, built at compile time: a lookup hashes the name
// once and nearly always compares it with a single entry, where a binary search would compare
// eight names.
constexpr std::size_t SlotCount = 512;
static_assert(table.size() < 255 && table.size() * 2 < SlotCount);

constexpr std::uint32_t hashName(const char* s, std::size_t n)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
    return h ^ (h >> 15);
}

constexpr std::array<std::uint8_t, SlotCount> buildBuckets()
{
    std::array<std::uint8_t, SlotCount> buckets{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::size_t h = hashName(table[i].name.data(), table[i].name.size()) & (SlotCount - 1);
        while (buckets[h] != 0)
            h = (h + 1) & (SlotCount - 1);
        buckets[h] = static_cast<std::uint8_t>(i + 1);
    }
    return buckets;
}
constexpr std::array<std::uint8_t, SlotCount> buckets = buildBuckets();

} // namespace

const ControlWordInfo* findControlWord(QByteArrayView name)
{
    const std::string_view key(name.data(), static_cast<std::size_t>(name.size()));
    std::size_t h = hashName(key.data(), key.size()) & (SlotCount - 1);
    for (;;) {
        const std::uint8_t slot = buckets[h];
        if (slot == 0)
            return nullptr;
        const ControlWordInfo& info = table[slot - 1u];
        if (info.name == key)
            return &info;
        h = (h + 1) & (SlotCount - 1);
    }
}

} // namespace rtf
