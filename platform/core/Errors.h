// The errors that end a command and show their own text in the standard error box.
#pragma once

#include <stdexcept>
#include <string>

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
