#pragma once

#include "rtf/problems.h"

#include <QByteArrayView>

#include <string>

namespace rtf {

// One lexical item of RTF. The tokenizer knows nothing of groups, destinations or formatting;
// it only splits bytes. Views point into the input, which must outlive the token.
struct Token {
    enum Type : std::uint8_t {
        End,           // no more input
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \name or \nameN; `text` is the name
        ControlSymbol, // \x for a non-letter x other than '; `symbol` is x
        HexByte,       // \'hh; `symbol` is the byte
        Text,          // a run of plain bytes (CR and LF are dropped, as RTF ignores them)
        Binary,        // the payload of \binN; `text` is the payload
    };
    Type type = End;
    bool hasParameter = false;
    unsigned char symbol = 0;
    int parameter = 0;
    QByteArrayView text;
};

class Tokenizer {
public:
    // Control-word names longer than this are reported; the reader still consumes them whole.
    static constexpr qsizetype MaxNameLength = 32;

    explicit Tokenizer(QByteArrayView input, Problems* problems = nullptr)
        : m_data(input), m_problems(problems)
    {
    }

    Token next();
    qsizetype position() const { return m_pos; }

    // Appends to `out` the bytes of the plain text and well-formed \'hh escapes that come next,
    // dropping CR and LF, and stops before anything else. It gives the bytes next() would give as
    // Text and HexByte tokens, for a reader that only collects them, without a token for each.
    void readTextBytes(std::string& out);

private:
    void report(Problem p)
    {
        if (m_problems)
            m_problems->add(p);
    }
    Token controlWord();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    Problems* m_problems;
};

// Receives the tokens of a whole input, for tests and tools that want the lexical view only.
class TokenListener {
public:
    virtual ~TokenListener() = default;
    virtual void token(const Token& token) = 0;
};

void tokenize(QByteArrayView input, TokenListener& listener, Problems* problems = nullptr);

} // namespace rtf
