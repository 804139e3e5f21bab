#include "rtf/problems.h"

#include "rtf/builder.h"
#include "rtf/tokenizer.h"

namespace rtf {

QStringList Problems::messages() const
{
    QStringList out;
    for (const Problem p : m_order) {
        switch (p) {
        case Problem::EmptyInput:
            out << QStringLiteral("the input is empty");
            break;
        case Problem::NotRtf:
            out << QStringLiteral("the input does not start with {\\rtf");
            break;
        case Problem::ExtraCloseBrace:
            out << QStringLiteral("a closing brace has no group to close");
            break;
        case Problem::MissingCloseBrace:
            out << QStringLiteral("the input ends inside an open group");
            break;
        case Problem::TooDeep:
            out << QStringLiteral("groups are nested deeper than %1 levels").arg(Builder::MaxDepth);
            break;
        case Problem::TruncatedEscape:
            out << QStringLiteral("the input ends inside an escape");
            break;
        case Problem::BadHexEscape:
            out << QStringLiteral("a \\' escape is not followed by two hex digits");
            break;
        case Problem::LongControlWord:
            out << QStringLiteral("a control word is longer than %1 letters")
                       .arg(Tokenizer::MaxNameLength);
            break;
        case Problem::ParameterOutOfRange:
            out << QStringLiteral("a control word parameter is out of range");
            break;
        case Problem::BadBinLength:
            out << QStringLiteral("a \\bin length is negative");
            break;
        case Problem::BinPastEnd:
            out << QStringLiteral("a \\bin payload runs past the end of the input");
            break;
        case Problem::ControlCharacters:
            out << QStringLiteral("the text holds control characters");
            break;
        case Problem::BadUnicode:
            out << QStringLiteral("a \\u escape is out of range or a lone surrogate");
            break;
        case Problem::CellOutsideTable:
            out << QStringLiteral("a \\cell appears outside a table");
            break;
        case Problem::RowWithoutCells:
            out << QStringLiteral("a \\row has no cells");
            break;
        case Problem::UnclosedRow:
            out << QStringLiteral("a table row is never closed with \\row");
            break;
        case Problem::TooManyCells:
            out << QStringLiteral("a table row has more than %1 cells").arg(RowDef::MaxCells);
            break;
        case Problem::ContentAfterEnd:
            out << QStringLiteral("content follows the end of the document group");
            break;
        case Problem::UnknownCodePage:
            out << QStringLiteral("a code page is unknown; Windows-1252 was used");
            break;
        case Problem::Count:
            break;
        }
    }
    return out;
}

} // namespace rtf
