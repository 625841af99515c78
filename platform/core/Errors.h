// The errors that end a command and show their own text in the standard error box.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// The most characters of a quoted text that a message shows.
constexpr std::size_t QuotedTextLimit = 80;

// A text that the user typed or a file holds, as a message quotes it: in single quotes,
// every control character written as \xNN (a NUL would end the message, and most others
// show as nothing), and a text longer than QuotedTextLimit characters cut to its start
// followed by "..." (a box would take many seconds to lay out a text of megabytes, and
// then show only a piece of it).
std::string quotedText(const std::string& text);

// An error whose text is shown to the user as it stands.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number: "'abc' is not a valid floating point value".
class ConversionError : public CommandError {
public:
    using CommandError::CommandError;
};

// A file that cannot be opened, created or written; the text is the file system's message.
class FileError : public CommandError {
public:
    using CommandError::CommandError;
};

// An arithmetic fault outside a model step: "Floating point overflow" and its siblings.
class FloatingPointError : public CommandError {
public:
    using CommandError::CommandError;
};
