/*
 * Builds an upper-camel name: each character that is not a letter or digit is dropped and starts a
 * new word, apostrophes are dropped without starting one, and each word's first character is
 * upper-cased.
 */
#include "support/CaseName.h"

#include <cctype>

std::string caseName(std::string_view description)
{
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\'') continue; // "buffer's" stays one word
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name;
}
