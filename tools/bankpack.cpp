// bankpack: packs a question-bank text into a compressed bank file ("*.dat").
//
//   bankpack [--utf8] [--crlf] TEXT OUTPUT.dat
//
// TEXT is taken as code page 1250 bytes unless --utf8 is given, in which case it is converted to code
// page 1250 first (a character without a code page 1250 form is an error). --crlf writes every line
// end (LF, CR or CR LF) as CR LF. The text is packed as it stands otherwise.
#include "tools/BankPacker.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <iterator>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: bankpack [--utf8] [--crlf] TEXT OUTPUT.dat\n";
    return 2;
}

bool toCp1250(const std::string &in, std::string &out)
{
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == iconv_t(-1)) {
        std::cerr << "bankpack: no UTF-8 to CP1250 converter\n";
        return false;
    }
    out.assign(in.size() + 1, '\0');
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = in.size();
    char *dst = out.data();
    size_t dstLeft = out.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == size_t(-1)) {
        const size_t offset = size_t(src - in.data());
        std::cerr << "bankpack: the text at byte " << offset << " has no code page 1250 form\n";
        return false;
    }
    out.resize(out.size() - dstLeft);
    return true;
}

std::string withCrLf(const std::string &in)
{
    std::string out;
    out.reserve(in.size() + in.size() / 16);
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    bool utf8 = false, crlf = false;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; ++arg) {
        if (std::strcmp(argv[arg], "--utf8") == 0)
            utf8 = true;
        else if (std::strcmp(argv[arg], "--crlf") == 0)
            crlf = true;
        else
            return usage();
    }
    if (argc - arg != 2)
        return usage();
    const char *inPath = argv[arg];
    const char *outPath = argv[arg + 1];

    std::ifstream in(inPath, std::ios::binary);
    if (!in) {
        std::cerr << "bankpack: cannot read " << inPath << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (utf8) {
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);   // a byte-order mark would turn the first header into text
        std::string converted;
        if (!toCp1250(text, converted))
            return 1;
        text.swap(converted);
    }
    if (crlf)
        text = withCrLf(text);

    std::vector<uint8_t> packed;
    try {
        packed = bankpack::pack(text);
    } catch (const std::exception &e) {
        std::cerr << "bankpack: " << e.what() << "\n";
        return 1;
    }
    // Written beside the target and renamed, so a failed run never leaves half a file.
    const std::string tmp = std::string(outPath) + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(packed.data()), std::streamsize(packed.size()));
        if (!out) {
            std::cerr << "bankpack: cannot write " << tmp << "\n";
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), outPath) != 0) {
        std::cerr << "bankpack: cannot write " << outPath << ": " << std::strerror(errno) << "\n";
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
