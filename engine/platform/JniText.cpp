/*
 * Converts between UTF-8 and UTF-16 one code point at a time, without failing on bad input. Each
 * direction decodes a code point, puts U+FFFD in place of what it cannot decode, and hands the
 * result to the append helper of the other encoding. The helpers do not check their argument, so
 * the decoding loops must pass only valid code points.
 */
#include "engine/platform/JniText.h"

namespace kit {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
    // DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The lead byte's top bits tell the length and each later byte carries six bits: U+00E9 becomes C3
// A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

} // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no byte adds more than one unit, and four-byte sequences add two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // The sequence's length and the range its second byte must lie in; this excludes overlong
        // forms, UTF-16 surrogates (ED A0..BF) and code points past U+10FFFF in one place.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t c = 0;
        // C0 and C1 could only start overlong forms, so they fall to the last branch with stray
        // continuation bytes and F5..FF.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            c = b0 & 0x0F;
            // E0 A0 80 is U+0800, the first code point that needs three bytes; a lower second byte
            // would be overlong.
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            c = b0 & 0x07;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        // Take continuation bytes while they fit; a sequence cut short is one U+FFFD, and the
        // byte that broke it starts the next sequence.
        std::size_t taken = 1;
        bool complete = true;
        for (; taken < static_cast<std::size_t>(length); ++taken) {
            if (i + taken >= text.size()) {
                complete = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + taken]);
            const bool fits = taken == 1 ? (b >= low && b <= high) : isContinuation(b);
            if (!fits) {
                complete = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        appendUtf16(out, complete ? c : kReplacement);
        // Moves past the accepted bytes only: E2 82 41 stops with taken at 2, gives one U+FFFD,
        // and 41 is then read as "A".
        i += taken;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the extra step below skips the
            // low half.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement); // a lone surrogate
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace kit
