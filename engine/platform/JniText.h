// Text across the JNI boundary. Java strings are UTF-16; the engine's text is UTF-8. JNI's own
// "UTF" calls use modified UTF-8 (characters beyond U+FFFF as two 3-byte surrogates, U+0000 as two
// bytes), which standard UTF-8 with an emoji in it is not: handing it to NewStringUTF is undefined
// behaviour, and GetStringUTFChars hands back bytes other code cannot read. So the JNI backend goes
// through UTF-16 (NewString, GetStringChars) and these conversions.
// Implements: standard UTF-8 <-> UTF-16 with every malformed sequence (bad bytes, overlong forms,
// surrogates in UTF-8, lone surrogates in UTF-16, code points past U+10FFFF) read as U+FFFD.
// Does not: include jni.h (char16_t is jchar's size), normalise, or validate anything else.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// UTF-8 to UTF-16; malformed input becomes U+FFFD, one per bad sequence.
std::u16string utf8ToUtf16(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace kit
