// Texts quoted in messages.
#include "platform/core/Errors.h"

namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The bytes that follow the first byte of a UTF-8 character.
bool continuesCharacter(unsigned char c) { return (c & 0xc0) == 0x80; }

}

std::string quotedText(const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a character's first byte counts, so the cut falls between UTF-8 characters, not
        // inside one; the 81st first byte ends the loop before it is copied.
        if (!continuesCharacter(c) && ++characters > QuotedTextLimit) {
            quoted += "...";
            break;
        }
        if (isControl(c)) {
            // The four-byte escape still counts as one character towards the limit: byte 0x7f has
            // halves 7 and 15, giving \x7F.
            quoted += "\\x";
            quoted += Hex[c >> 4];
            quoted += Hex[c & 0xf];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "'";
}
