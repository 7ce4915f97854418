// What a PDF content stream draws, read as the stream is decoded, piece by piece: how many strings
// its text operators show and which XObjects it draws by name. Nothing of the stream is kept but
// the token being read, and the names it draws stop being recorded once its count passes the cap
// given, so a hostile stream costs no more memory than the cap.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <map>
#include <string>

struct PdfContentDrawings {
    // Strings shown by Tj, ' and ", and the strings of a TJ array (a TJ showing none counts once),
    // plus every Do: each is one step of the text engine's work.
    qint64 operations = 0;
    // The XObjects drawn, by resource name ("/Fm0"), and how often.
    std::map<std::string, qint64> xobjects;
};

class PdfContentScanner {
public:
    explicit PdfContentScanner(qint64 cap) : cap_(cap) {}

    void Feed(const char* data, std::size_t size);
    // The end of the content: a token that ends with it counts.
    void Finish();
    // The count stops at the cap plus one.
    const PdfContentDrawings& Drawings() const { return drawings_; }

private:
    enum class State { Normal, Comment, String, HexString, Name, Token, AfterLess, InlineImage };

    void Byte(char c);
    void NormalByte(char c);
    void StringByte(char c);
    void InlineImageByte(char c);
    void EndName();
    void EndToken();
    void Operator(const std::string& op);
    void Count(qint64 operations);

    qint64 cap_;
    PdfContentDrawings drawings_;
    State state_ = State::Normal;
    std::string token_; // the name or keyword being read, cut off past any real one's length
    bool tokenTooLong_ = false;
    int depth_ = 0;        // of parentheses in a literal string
    bool escaped_ = false; // the last byte of a literal string was a backslash
    qint64 strings_ = 0;   // strings among the operands of the coming operator
    std::string lastName_; // the last operand, when it was a name
    bool lastWasName_ = false;
    int imageMatch_ = 0; // how much of " EI" ends the inline image data read so far
};
