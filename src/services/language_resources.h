// The built-in language files, compiled into the program from the files of the "lang" folder by a
// source generated at build time.
#pragma once

struct TEmbeddedLanguage {
    const char* resourceName; // "LNG_" + the language id in upper case, "-" written as "_"
    const unsigned char* data;
    unsigned long size;
};

extern const TEmbeddedLanguage kEmbeddedLanguages[];
extern const unsigned long kEmbeddedLanguageCount;
