// Reading and writing model files.
#include "shell/core/ModelFile.h"

#include "platform/core/TextFile.h"

namespace {

// The index is checked first, so parseModelFile can ask for fixed lines even of a text that has
// none, such as the little that readModelFile got before a failed read.
std::string lineOr(const std::vector<std::string>& lines, std::size_t index)
{
    return index < lines.size() ? lines[index] : std::string();
}

}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is one break: in "a\r\nb" end is 1 and start becomes 3. A step of 1 would find the
        // LF as a second break and add an empty line.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

ModelFileFields parseModelFile(const std::string& text)
{
    const std::vector<std::string> lines = splitLines(text);
    ModelFileFields fields;
    fields.inivals = lineOr(lines, 0);
    fields.params = lineOr(lines, 1);
    fields.hvars = lineOr(lines, 2);
    const std::string kind = lineOr(lines, 3);
    fields.discrete = kind.empty() || kind[0] != 'c';
    // The second character is skipped whatever it is, so "c 0.01" gives "0.01". The size test is
    // needed because substr(2) throws on a lone "c".
    if (!fields.discrete)
        fields.stepSize = kind.size() > 2 ? kind.substr(2) : std::string();
    if (lines.size() > 4)
        fields.modelLines.assign(lines.begin() + 4, lines.end());
    return fields;
}

std::string modelFileText(const ModelFileFields& fields)
{
    std::string text = fields.inivals + "\r\n" + fields.params + "\r\n" + fields.hvars + "\r\n";
    text += fields.discrete ? std::string("d") : "c " + fields.stepSize;
    text += "\r\n";
    for (const std::string& line : fields.modelLines)
        text += line + "\r\n";
    return text;
}

ModelFileFields readModelFile(const std::string& path)
{
    try {
        return parseModelFile(textAsUtf8(readTextFile(path)));
    } catch (const FileReadError& error) {
        // The partial text takes the same conversion and parsing as a whole file, so fieldsRead
        // has the usual form: the last line may be cut short and later fields are empty.
        throw ModelFileReadError(error.what(), parseModelFile(textAsUtf8(error.partial)));
    }
}

void writeModelFile(const std::string& path, const ModelFileFields& fields)
{
    writeTextFile(path, modelFileText(fields));
}

std::string modelNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "models/wave.mod" gives "wave". The ending is not looked at, and a bare ".mod" gives an
    // empty name.
    return name.size() < 4 ? name : name.substr(0, name.size() - 4);
}
