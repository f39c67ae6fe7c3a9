// The text of an edit field and where its lines start: plain C++, no window.
#ifndef HOSTWIN_USER32_EDIT_TEXT_H
#define HOSTWIN_USER32_EDIT_TEXT_H

#include <functional>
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
//
// A wrapping text also cuts each of those lines where its wrap says; the
// pieces are lines of their own, which end where the next starts, with no
// break. A change makes them again from its line on.
class EditText {
public:
    // The lengths of a line's pieces but the last.
    using Wrap = std::function<std::vector<size_t>(std::string_view line)>;

    explicit EditText(bool multiline) : multiline_(multiline) {}

    // Wraps the lines from now on; an empty wrap wraps nothing.
    void setWrap(Wrap wrap);

    const std::string& text() const { return text_; }
    size_t size() const { return text_.size(); }

    // Replaces [from, to) with `with`; from <= to <= size().
    void replace(size_t from, size_t to, std::string_view with);

    size_t lineCount() const { return wrap_ ? pieces_.size() : starts_.size(); }
    // For a line below lineCount(): its first position, and the position
    // where its text ends and its break begins.
    size_t lineStart(size_t line) const { return wrap_ ? pieces_[line].start : starts_[line]; }
    size_t lineEnd(size_t line) const { return wrap_ ? pieces_[line].end : hardEnd(line); }
    size_t lineLength(size_t line) const { return lineEnd(line) - lineStart(line); }
    // The line a position belongs to; positions past the end are in the last.
    size_t lineOf(size_t position) const;

private:
    struct Piece {
        size_t start, end;
    };
    size_t hardEnd(size_t line) const;
    void moveStarts(size_t from, size_t to, std::string_view with);
    void rewrap(size_t firstLine = 0);

    bool multiline_;
    std::string text_;
    std::vector<size_t> starts_{0};
    Wrap wrap_;
    std::vector<Piece> pieces_;
};

} // namespace hostwin

#endif
