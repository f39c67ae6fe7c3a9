// The text of an edit field and where its lines start: plain C++, no window.
#ifndef HOSTWIN_USER32_EDIT_TEXT_H
#define HOSTWIN_USER32_EDIT_TEXT_H

#include <string>
#include <string_view>
#include <vector>

namespace hostwin {

// A multi-line text starts a new line after every "\n". The break before it
// is that "\n" with up to two "\r" in front ("\r\n", or "\r\r\n" as a soft
// break); any other "\r" belongs to its line. A single-line text is one
// line whatever it holds.
//
// Only the line starts are kept, one per "\n", and an edit touches only
// those at or after it, so appending to a long text costs what is appended.
class EditText {
public:
    explicit EditText(bool multiline) : multiline_(multiline) {}

    const std::string& text() const { return text_; }
    size_t size() const { return text_.size(); }

    // Replaces [from, to) with `with`; from <= to <= size().
    void replace(size_t from, size_t to, std::string_view with);

    size_t lineCount() const { return starts_.size(); }
    // For a line below lineCount(): its first position, and the position
    // where its text ends and its break begins.
    size_t lineStart(size_t line) const { return starts_[line]; }
    size_t lineEnd(size_t line) const;
    size_t lineLength(size_t line) const { return lineEnd(line) - lineStart(line); }
    // The line a position belongs to; positions past the end are in the last.
    size_t lineOf(size_t position) const;

private:
    bool multiline_;
    std::string text_;
    std::vector<size_t> starts_{0};
};

} // namespace hostwin

#endif
