/*
 * Copies text one UTF-8 sequence at a time and turns a byte that starts no valid sequence into an
 * escape, then goes on at the very next byte, so one bad byte never swallows good ones after it.
 */
#include "engine/data/text_excerpt.h"

namespace pb {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it does not start with one.
size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Keeps the payload bits of the lead byte: for E2 82 AC, 0xE2 & 0x0F is 2, and the loop builds
    // 0x20AC.
    unsigned code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string textExcerpt(std::string_view text, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    size_t at = 0;
    // The limit counts input bytes: an escape adds four characters but moves `at` by one.
    while (at < text.size() && at < maxBytes) {
        const size_t length = utf8SequenceLength(text.substr(at));
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[at]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    if (at < text.size()) out += "...";
    return out;
}

}  // namespace pb
