#include "rtf/tokenizer.h"

#include <array>
#include <climits>
#include <cstdint>

namespace rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The bytes that end a run of text, so the scan over plain text costs one load per byte.
constexpr std::array<bool, 256> textStops = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : {'{', '}', '\\', '\r', '\n'})
        t[c] = true;
    return t;
}();

// Hex digit values, -1 for anything else.
constexpr std::array<std::int8_t, 256> hexValues = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) {
        t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
        t[static_cast<std::size_t>(c - 'a' + 'A')] = static_cast<std::int8_t>(c - 'a' + 10);
    }
    return t;
}();

int hexValue(char c)
{
    return hexValues[static_cast<unsigned char>(c)];
}

} // namespace

Token Tokenizer::next()
{
    Token t;
    const qsizetype size = m_data.size();
    while (m_pos < size) {
        const char c = m_data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            t.type = Token::GroupStart;
            return t;
        case '}':
            ++m_pos;
            t.type = Token::GroupEnd;
            return t;
        case '\\': {
            if (m_pos + 1 >= size) {
                ++m_pos;
                report(Problem::TruncatedEscape);
                t.type = Token::End;
                return t;
            }
            const char n = m_data[m_pos + 1];
            if (isLetter(n))
                return controlWord();
            if (n == '\'') {
                m_pos += 2;
                const int hi = m_pos < size ? hexValue(m_data[m_pos]) : -1;
                const int lo = m_pos + 1 < size ? hexValue(m_data[m_pos + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    // Take what is valid so a broken escape does not swallow the next brace.
                    if (m_pos >= size || (hi >= 0 && m_pos + 1 >= size))
                        report(Problem::TruncatedEscape);
                    else
                        report(Problem::BadHexEscape);
                    if (hi >= 0)
                        ++m_pos;
                    continue;
                }
                m_pos += 2;
                t.type = Token::HexByte;
                t.symbol = static_cast<unsigned char>(hi * 16 + lo);
                return t;
            }
            m_pos += 2;
            t.type = Token::ControlSymbol;
            t.symbol = static_cast<unsigned char>(n);
            return t;
        }
        case '\r':
        case '\n':
            ++m_pos;
            continue;
        default: {
            const char* const begin = m_data.data();
            const qsizetype start = m_pos;
            qsizetype p = m_pos + 1; // the byte at m_pos is known not to stop the run
            while (p < size && !textStops[static_cast<unsigned char>(begin[p])])
                ++p;
            m_pos = p;
            t.type = Token::Text;
            t.text = QByteArrayView(begin + start, p - start);
            return t;
        }
        }
    }
    t.type = Token::End;
    return t;
}

void Tokenizer::readTextBytes(std::string& out)
{
    const char* const d = m_data.data();
    const qsizetype size = m_data.size();
    qsizetype p = m_pos;
    while (p < size) {
        const auto c = static_cast<unsigned char>(d[p]);
        if (!textStops[c]) {
            const qsizetype start = p;
            while (++p < size && !textStops[static_cast<unsigned char>(d[p])]) {
            }
            out.append(d + start, static_cast<std::size_t>(p - start));
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++p;
            continue;
        }
        if (c != '\\' || p + 3 >= size || d[p + 1] != '\'')
            break;
        const int hi = hexValue(d[p + 2]);
        const int lo = hexValue(d[p + 3]);
        if ((hi | lo) < 0)
            break; // next() reports the broken escape
        out.push_back(static_cast<char>(hi * 16 + lo));
        p += 4;
    }
    m_pos = p;
}

Token Tokenizer::controlWord()
{
    Token t;
    t.type = Token::ControlWord;
    // Work on locals: stores through the member would have to be redone after every byte read,
    // as a char may alias anything.
    const char* const d = m_data.data();
    const qsizetype size = m_data.size();
    const qsizetype start = m_pos + 1; // past the backslash
    qsizetype p = start;
    while (p < size && isLetter(d[p]))
        ++p;
    t.text = QByteArrayView(d + start, p - start);
    if (p - start > MaxNameLength)
        report(Problem::LongControlWord);

    bool negative = false;
    if (p + 1 < size && d[p] == '-' && isDigit(d[p + 1])) {
        negative = true;
        ++p;
    }
    if (p < size && isDigit(d[p])) {
        // Accumulate in 64 bits and saturate, so any run of digits is safe.
        long long value = 0;
        while (p < size && isDigit(d[p])) {
            if (value <= INT_MAX)
                value = value * 10 + (d[p] - '0');
            ++p;
        }
        if (value > INT_MAX) {
            value = INT_MAX;
            report(Problem::ParameterOutOfRange);
        }
        t.hasParameter = true;
        t.parameter = negative ? -static_cast<int>(value) : static_cast<int>(value);
    }
    if (p < size && d[p] == ' ')
        ++p;
    m_pos = p;

    if (t.text.size() == 3 && t.text[0] == 'b' && t.text[1] == 'i' && t.text[2] == 'n') {
        // \binN is followed by N raw bytes that must never be read as braces or escapes.
        long long n = t.hasParameter ? t.parameter : 0;
        if (n < 0) {
            report(Problem::BadBinLength);
            n = 0;
        }
        const qsizetype left = size - m_pos;
        if (n > left) {
            report(Problem::BinPastEnd);
            n = left;
        }
        t.type = Token::Binary;
        t.text = m_data.sliced(m_pos, static_cast<qsizetype>(n));
        m_pos += static_cast<qsizetype>(n);
    }
    return t;
}

void tokenize(QByteArrayView input, TokenListener& listener, Problems* problems)
{
    Tokenizer tokenizer(input, problems);
    for (Token t = tokenizer.next(); t.type != Token::End; t = tokenizer.next())
        listener.token(t);
}

} // namespace rtf
