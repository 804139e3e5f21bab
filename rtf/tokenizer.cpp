#include "tokenizer.h"

#include <climits>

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

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Token Tokenizer::next()
{
    Token t;
    const qsizetype size = data_.size();
    while (pos_ < size) {
        const char c = data_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            t.type = Token::GroupStart;
            return t;
        case '}':
            ++pos_;
            t.type = Token::GroupEnd;
            return t;
        case '\\': {
            if (pos_ + 1 >= size) {
                ++pos_;
                report(Problem::TruncatedEscape);
                t.type = Token::End;
                return t;
            }
            const char n = data_[pos_ + 1];
            if (isLetter(n))
                return controlWord();
            if (n == '\'') {
                pos_ += 2;
                const int hi = pos_ < size ? hexValue(data_[pos_]) : -1;
                const int lo = pos_ + 1 < size ? hexValue(data_[pos_ + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    // Take what is valid so a broken escape does not swallow the next brace.
                    if (pos_ >= size || (hi >= 0 && pos_ + 1 >= size))
                        report(Problem::TruncatedEscape);
                    else
                        report(Problem::BadHexEscape);
                    if (hi >= 0)
                        ++pos_;
                    continue;
                }
                pos_ += 2;
                t.type = Token::HexByte;
                t.symbol = static_cast<unsigned char>(hi * 16 + lo);
                return t;
            }
            pos_ += 2;
            t.type = Token::ControlSymbol;
            t.symbol = static_cast<unsigned char>(n);
            return t;
        }
        case '\r':
        case '\n':
            ++pos_;
            continue;
        default: {
            const qsizetype start = pos_;
            while (pos_ < size) {
                const char d = data_[pos_];
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                    break;
                ++pos_;
            }
            t.type = Token::Text;
            t.text = data_.sliced(start, pos_ - start);
            return t;
        }
        }
    }
    t.type = Token::End;
    return t;
}

Token Tokenizer::controlWord()
{
    Token t;
    t.type = Token::ControlWord;
    const qsizetype size = data_.size();
    const qsizetype start = ++pos_; // past the backslash
    while (pos_ < size && isLetter(data_[pos_]))
        ++pos_;
    t.text = data_.sliced(start, pos_ - start);
    if (t.text.size() > MaxNameLength)
        report(Problem::LongControlWord);

    bool negative = false;
    if (pos_ + 1 < size && data_[pos_] == '-' && isDigit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < size && isDigit(data_[pos_])) {
        // Accumulate in 64 bits and saturate, so any run of digits is safe.
        long long value = 0;
        bool overflow = false;
        while (pos_ < size && isDigit(data_[pos_])) {
            if (value <= INT_MAX)
                value = value * 10 + (data_[pos_] - '0');
            ++pos_;
        }
        if (value > INT_MAX) {
            overflow = true;
            value = INT_MAX;
        }
        if (overflow)
            report(Problem::ParameterOutOfRange);
        t.hasParameter = true;
        t.parameter = negative ? -static_cast<int>(value) : static_cast<int>(value);
    }
    if (pos_ < size && data_[pos_] == ' ')
        ++pos_;

    if (t.text == "bin") {
        // \binN is followed by N raw bytes that must never be read as braces or escapes.
        long long n = t.hasParameter ? t.parameter : 0;
        if (n < 0) {
            report(Problem::BadBinLength);
            n = 0;
        }
        const qsizetype left = size - pos_;
        if (n > left) {
            report(Problem::BinPastEnd);
            n = left;
        }
        t.type = Token::Binary;
        t.text = data_.sliced(pos_, static_cast<qsizetype>(n));
        pos_ += static_cast<qsizetype>(n);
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
