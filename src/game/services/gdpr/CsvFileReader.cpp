/*
 * Turns CSV text into rows of strings, moving one position forward through a view of the text.
 * ReadLine cuts off the next physical line, and ReadRow splits it into fields, fetching more lines
 * while a quoted field is open.
 */
#include "game/services/gdpr/CsvFileReader.h"

namespace game::Tavrin::Gdpr::Localization {

// Only a view is kept, so the caller's text must outlive the reader.
CsvFileReader::CsvFileReader(std::string_view text, EmptyLineBehavior emptyLines)
    : _text(text), _emptyLines(emptyLines) {
    if (_text.substr(0, 3) == "\xEF\xBB\xBF") _at = 3;
}

bool CsvFileReader::ReadLine(std::string& line) {
    if (_at >= _text.size()) return false;
    const std::size_t end = _text.find_first_of("\r\n", _at);
    line.assign(_text.substr(_at, end == std::string_view::npos ? std::string_view::npos : end - _at));
    if (end == std::string_view::npos) {
        _at = _text.size();
    } else {
        _at = end + 1;
        // CR LF counts as one line end: in "a\r\nb" the CR is at 1, `_at` becomes 2, sees the LF
        // and moves to 3. Otherwise an empty line would appear between the two.
        if (_text[end] == '\r' && _at < _text.size() && _text[_at] == '\n') ++_at;
    }
    return true;
}

bool CsvFileReader::ReadRow(std::vector<std::string>& row) {
    std::string line;
    for (;;) {
        if (!ReadLine(line)) return false;
        if (!line.empty()) break;
        // Only a line with no characters at all gets here; a single space is data. Empty lines
        // inside quotes bypass this choice, because the field loop calls ReadLine itself.
        switch (_emptyLines) {
            case EmptyLineBehavior::NoColumns:
                row.clear();
                return true;
            case EmptyLineBehavior::EmptyColumn:
                row.assign(1, std::string());
                return true;
            case EmptyLineBehavior::Ignore:
                continue;
            case EmptyLineBehavior::EndOfFile:
                return false;
        }
    }
    std::size_t count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::string field;
        if (pos < line.size() && line[pos] == Quote) {
            ++pos;
            for (;;) {
                if (pos >= line.size()) {
                    // The line ends inside the quotes: the field goes on on the next line.
                    std::string next;
                    if (!ReadLine(next)) break;
                    field += '\n';
                    line = std::move(next);
                    pos = 0;
                    continue;
                }
                if (line[pos] == Quote) {
                    // A doubled quote gives one and the field goes on: "a""b" reads as a"b.
                    if (pos + 1 < line.size() && line[pos + 1] == Quote) {
                        field += Quote;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line[pos++];
            }
            // Text after the closing quote still belongs to the field, so "a"b,c gives ab and c.
            const std::size_t comma = line.find(Delimiter, pos);
            field += line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            pos = comma;
        } else {
            const std::size_t comma = line.find(Delimiter, pos);
            field = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            pos = comma;
        }
        if (count < row.size())
            row[count] = std::move(field);
        else
            row.push_back(std::move(field));
        ++count;
        if (pos == std::string::npos) break;
        ++pos;  // past the comma: a line ending in one has an empty last field
    }
    // The caller's strings are reused, so cells left over from a longer previous row are cut off
    // here.
    row.resize(count);
    return true;
}

bool CsvFileReader::ReadAll(std::vector<std::vector<std::string>>& grid) {
    // Each row is copied into the grid, which lets this one buffer be refilled.
    std::vector<std::string> row;
    while (ReadRow(row)) grid.push_back(row);
    return true;
}

}  // namespace game::Tavrin::Gdpr::Localization
