// Model files ("*.mod"): the three header lines, the kind line ("d", or "c " and the
// step size) and the model text, written with CR LF line ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"

// The model editor's fields as a model file holds them.
struct ModelFileFields {
    std::string inivals;
    std::string params;
    std::string hvars;
    bool discrete = true;
    std::string stepSize;   // the step size text; only a continuous model reads or writes it
    std::vector<std::string> modelLines;
};

// Splits text into lines at LF, CR LF or a lone CR; a line end at the very end adds no
// empty line, and an empty text has no lines.
std::vector<std::string> splitLines(const std::string& text);

// The fields of a model file's text. Missing lines read as empty; line 4 means
// continuous exactly when it begins with "c", and then the step size is that line
// from its third character on.
ModelFileFields parseModelFile(const std::string& text);
// The bytes of a model file: every line, the model text's included, ends with CR LF.
std::string modelFileText(const ModelFileFields& fields);

// A file that opened but could not be read to its end; holds what was read.
class ModelFileReadError : public FileError {
public:
    ModelFileReadError(const std::string& message, ModelFileFields partial)
        : FileError(message), fieldsRead(std::move(partial)) {}
    ModelFileFields fieldsRead;
};

// Reading and writing a model file through readTextFile and writeTextFile: a pipe, a
// device or an oversize file is refused unread, and a failed write keeps the old file.
// The fields read are UTF-8 (textAsUtf8), the fields written are written as they are.
// Throws FileError with the file's name and the message (ModelFileReadError when the
// file opened but a read failed).
ModelFileFields readModelFile(const std::string& path);
void writeModelFile(const std::string& path, const ModelFileFields& fields);

// The model's name for a file: its name without the folder and without its last four
// characters; a name of fewer than four characters stays whole.
std::string modelNameOf(const std::string& path);
