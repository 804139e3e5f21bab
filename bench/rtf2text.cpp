// The command-line conversion the benchmark compares with the other converters: each RTF file
// named becomes FILE.txt, UTF-8, in the output folder (the current one by default).
//
//   court-rtf2text [--outdir DIR] FILES...
//
// It links only the reader's core and Qt Core and makes no application object, and it reads and
// writes with plain system calls into buffers it reuses, so a run costs little more than loading
// those libraries and reading the files.
#include "rtf/plaintext.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool readAll(const char* path, std::string& out)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    out.resize(ok ? static_cast<std::size_t>(st.st_size) : 0);
    std::size_t done = 0;
    while (ok && done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n <= 0) {
            ok = n == 0;
            out.resize(done); // the file shrank while it was read
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

bool writeAll(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

// UTF-16 to UTF-8 into a reused buffer. The reader never leaves a lone surrogate in its text;
// one would still be written as U+FFFD, as Qt's converter does.
void toUtf8(QStringView text, std::string& out)
{
    out.resize(static_cast<std::size_t>(text.size()) * 3);
    char* dst = out.data();
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        char32_t c = *p++;
        if (c < 0x80) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        if (c < 0x800) {
            *dst++ = static_cast<char>(0xC0 | (c >> 6));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
                *dst++ = static_cast<char>(0xF0 | (c >> 18));
                *dst++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                *dst++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                *dst++ = static_cast<char>(0x80 | (c & 0x3F));
                continue;
            }
            c = 0xFFFD;
        }
        *dst++ = static_cast<char>(0xE0 | (c >> 12));
        *dst++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *dst++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
}

// The part of `path` after its last slash.
const char* fileName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int argc, char* argv[])
{
    std::string outDir = ".";
    std::string input, output, outPath;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--outdir") == 0 && i + 1 < argc) {
            outDir = argv[++i];
            continue;
        }
        bool ok = readAll(argv[i], input);
        if (ok) {
            const QString text = rtf::toPlainText(
                QByteArrayView(input.data(), static_cast<qsizetype>(input.size())));
            toUtf8(text, output);
            outPath = outDir + '/' + fileName(argv[i]) + ".txt";
            ok = writeAll(outPath, output);
        }
        if (!ok) {
            std::fprintf(stderr, "court-rtf2text: cannot convert %s\n", argv[i]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
