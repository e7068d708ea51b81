/*
 * Decodes UTF-8 one character at a time and builds the validity check and both escapers on that
 * one decoder, so they agree on where a broken sequence ends. A lead byte gives the expected
 * length and the smallest allowed code point; the decoder then gathers continuation bytes and
 * judges the result. The escaping loop hands valid characters to a callback and writes the bytes
 * of broken ones as hex. Each decoded piece is at least one byte long, which is what keeps the
 * loops moving forward.
 */
#include "core/utf8.h"

namespace quillo {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte opens, with the smallest code point it may encode;
// length 0 for a byte that cannot start a sequence.
struct Lead {
    std::size_t length;
    char32_t initial;
    char32_t minimum;
};

Lead readLead(unsigned char byte) {
    if (byte < 0x80) return {1, byte, 0};
    // The minimum exposes overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach, so readUtf8Char marks it broken.
    if ((byte & 0xE0) == 0xC0) return {2, char32_t(byte & 0x1F), 0x80};
    if ((byte & 0xF0) == 0xE0) return {3, char32_t(byte & 0x0F), 0x800};
    if ((byte & 0xF8) == 0xF0) return {4, char32_t(byte & 0x07), 0x10000};
    return {0, 0, 0};
}

void appendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
}

template <typename OnValid>
std::string escapeWith(std::string_view text, OnValid onValid) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = readUtf8Char(text, i);
        if (c.valid) {
            onValid(out, c.codePoint, text.substr(i, c.length));
        } else {
            for (std::size_t k = 0; k < c.length; ++k) appendHexByte(out, static_cast<unsigned char>(text[i + k]));
        }
        i += c.length;
    }
    return out;
}

}  // namespace

Utf8Char readUtf8Char(std::string_view text, std::size_t at) {
    const Lead lead = readLead(static_cast<unsigned char>(text[at]));
    if (lead.length == 0) return {0, 1, false};
    char32_t cp = lead.initial;
    std::size_t taken = 1;
    // Stops before a byte that is not a continuation, without taking it: in E2 82 41 the broken
    // piece is two bytes long, and 41 is read next as the letter A.
    while (taken < lead.length && at + taken < text.size() &&
           isContinuation(static_cast<unsigned char>(text[at + taken]))) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
        ++taken;
    }
    const bool valid = taken == lead.length && cp >= lead.minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    return {cp, taken, valid};
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = readUtf8Char(text, i);
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

std::string escapeInvalidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    return escapeWith(text, [](std::string& out, char32_t, std::string_view bytes) { out += bytes; });
}

std::string escapeForOneLine(std::string_view text) {
    return escapeWith(text, [](std::string& out, char32_t cp, std::string_view bytes) {
        switch (cp) {
            case U'\\': out += "\\\\"; return;
            case U'\t': out += "\\t"; return;
            case U'\n': out += "\\n"; return;
            case U'\r': out += "\\r"; return;
            default: break;
        }
        // Code points this low come only from one-byte characters, so the cast loses nothing: 0x1B
        // is written as \x1B.
        if (cp < 0x20 || cp == 0x7F) {
            appendHexByte(out, static_cast<unsigned char>(cp));
        } else {
            out += bytes;
        }
    });
}

}  // namespace quillo
