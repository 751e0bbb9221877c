#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::Tavrin::Gdpr::Localization {

/// The special characters of the CSV reader, in order: delimiter, quote, carriage return, line feed.
struct CsvFileCommon {
    static constexpr char Delimiter = ',';
    static constexpr char Quote = '"';
    enum class EmptyLineBehavior { NoColumns = 0, EmptyColumn = 1, Ignore = 2, EndOfFile = 3 };
};

/// Reads CSV text row by row: fields split at commas; a field that begins with a quote runs to the
/// next quote not doubled (a doubled quote is one literal quote, a line end inside it joins the
/// next line with a line feed, the end of input ends it), and what follows the closing quote up
/// to the next comma is appended. Lines end at CR, LF or both; a leading byte-order mark is
/// skipped.
class CsvFileReader : public CsvFileCommon {
public:
    explicit CsvFileReader(std::string_view text,
                           EmptyLineBehavior emptyLines = EmptyLineBehavior::NoColumns);
    /// Fills `row` in place; false at the end of input.
    bool ReadRow(std::vector<std::string>& row);
    /// Appends every further row to `grid`.
    bool ReadAll(std::vector<std::vector<std::string>>& grid);

private:
    bool ReadLine(std::string& line);

    std::string_view _text;
    std::size_t _at = 0;
    EmptyLineBehavior _emptyLines;
};

}  // namespace game::Tavrin::Gdpr::Localization
