#include "platform/pdfengine/PdfContentScan.h"

#include <algorithm>

namespace {

// Keywords are short and the value of a number does not matter: only this much of a token is kept.
constexpr std::size_t kKeptToken = 32;
// A name longer than this is not kept: drawing it saturates the count, as what it names is unknown.
constexpr std::size_t kKeptName = 4096;

bool IsWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool IsDelimiter(char c) {
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
        return true;
    default:
        return false;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A name as read, with its #xx escapes decoded, as the names of a dictionary are.
std::string DecodedName(const std::string& raw) {
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const int high = i + 2 < raw.size() && raw[i] == '#' ? HexValue(raw[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(raw[i + 2]) : -1;
        if (low >= 0) {
            name += char(high * 16 + low);
            i += 2;
        } else {
            name += raw[i];
        }
    }
    return name;
}

bool IsOperand(const std::string& token) {
    const char c = token.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || token == "true" ||
           token == "false" || token == "null";
}

} // namespace

void PdfContentScanner::Feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        Byte(data[i]);
}

void PdfContentScanner::Finish() {
    if (state_ == State::Name) EndName();
    if (state_ == State::Token) EndToken();
    state_ = State::Normal;
}

void PdfContentScanner::Byte(char c) {
    switch (state_) {
    case State::Comment:
        if (c == '\n' || c == '\r') state_ = State::Normal;
        return;
    case State::String:
        StringByte(c);
        return;
    case State::HexString:
        if (c == '>') state_ = State::Normal;
        return;
    case State::AfterLess:
        // "<<" opens a dictionary; anything else starts a hex string ("<>" is an empty one).
        state_ = c == '<' || c == '>' ? State::Normal : State::HexString;
        if (c != '<') ++strings_;
        return;
    case State::InlineImage:
        InlineImageByte(c);
        return;
    case State::Name:
        if (IsWhite(c) || IsDelimiter(c)) {
            EndName();
            NormalByte(c);
        } else if (token_.size() < kKeptName) {
            token_ += c;
        } else {
            tokenTooLong_ = true;
        }
        return;
    case State::Token:
        if (IsWhite(c) || IsDelimiter(c)) {
            EndToken();
            if (state_ == State::Normal) NormalByte(c);
        } else if (token_.size() < kKeptToken) {
            token_ += c;
        } else {
            tokenTooLong_ = true;
        }
        return;
    case State::Normal:
        NormalByte(c);
        return;
    }
}

void PdfContentScanner::NormalByte(char c) {
    if (IsWhite(c) || c == ')' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}') return;
    token_.clear();
    tokenTooLong_ = false;
    switch (c) {
    case '%':
        state_ = State::Comment;
        return;
    case '(':
        lastWasName_ = false;
        state_ = State::String;
        depth_ = 1;
        escaped_ = false;
        ++strings_;
        return;
    case '<':
        lastWasName_ = false;
        state_ = State::AfterLess;
        return;
    case '/':
        state_ = State::Name;
        token_.push_back(c);
        return;
    default:
        state_ = State::Token;
        token_ += c;
        return;
    }
}

void PdfContentScanner::StringByte(char c) {
    if (escaped_) {
        escaped_ = false;
    } else if (c == '\\') {
        escaped_ = true;
    } else if (c == '(') {
        ++depth_;
    } else if (c == ')' && --depth_ == 0) {
        state_ = State::Normal;
    }
}

// The image data runs to the first "EI" that stands between white space and white space or a
// delimiter, as a reader finds it.
void PdfContentScanner::InlineImageByte(char c) {
    if (imageMatch_ == 3 && (IsWhite(c) || IsDelimiter(c))) {
        state_ = State::Normal;
        imageMatch_ = 0;
        NormalByte(c);
        return;
    }
    if (imageMatch_ == 1 && c == 'E') {
        imageMatch_ = 2;
    } else if (imageMatch_ == 2 && c == 'I') {
        imageMatch_ = 3;
    } else {
        imageMatch_ = IsWhite(c) ? 1 : 0;
    }
}

void PdfContentScanner::EndName() {
    state_ = State::Normal;
    lastName_ = tokenTooLong_ ? std::string() : DecodedName(token_);
    lastWasName_ = true;
}

void PdfContentScanner::EndToken() {
    state_ = State::Normal;
    if (IsOperand(token_))
        lastWasName_ = false;
    else
        Operator(tokenTooLong_ ? std::string() : token_);
}

void PdfContentScanner::Operator(const std::string& op) {
    if (op == "Tj" || op == "'" || op == "\"") {
        Count(1);
    } else if (op == "TJ") {
        Count(std::max<qint64>(strings_, 1));
    } else if (op == "Do") {
        Count(1);
        if (lastWasName_ && lastName_.empty())
            Count(cap_ + 1); // a name too long to keep: what it draws is unknown
        else if (lastWasName_ && drawings_.operations <= cap_)
            ++drawings_.xobjects[lastName_];
    } else if (op == "ID") {
        state_ = State::InlineImage;
        imageMatch_ = 0;
    }
    strings_ = 0;
    lastWasName_ = false;
}

void PdfContentScanner::Count(qint64 operations) {
    drawings_.operations = std::min(drawings_.operations + std::min(operations, cap_ + 1), cap_ + 1);
}
