// Random sequences of text-unit operations, checked against a model built
// on std::string that also predicts every capacity.
#include "apstring.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// What an apstring must hold: its text and its buffer size.
struct Model {
    std::string text;
    int capacity = 1;

    void assign(const std::string& s) {
        if (capacity < static_cast<int>(s.size()) + 1) capacity = static_cast<int>(s.size()) + 1;
        text = s;
    }
    void assign(char c) {
        if (capacity < 2) capacity = 2;
        text.assign(1, c);
    }
    void append(const std::string& s) {
        int length = static_cast<int>(text.size() + s.size());
        if (length >= capacity) capacity = s.size() == 1 ? 2 * (length + 1) : length + 1;
        text += s;
    }
};

Model constructed(const std::string& s) {
    return Model{s, static_cast<int>(s.size()) + 1};
}

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void check(const apstring& s, const Model& m) {
    if (s.length() != static_cast<int>(m.text.size()) || s.capacity != m.capacity ||
        std::string(s.c_str()) != m.text || s.c_str()[s.length()] != '\0')
        std::abort();
}

// The word and line readers, as the model sees them.
void modelWord(std::istringstream& in, bool skip, Model& target) {
    target.assign(std::string());
    std::string rest = in.str().substr(static_cast<size_t>(in.tellg()));
    size_t at = 0;
    if (skip)
        while (at < rest.size() && isSpace(rest[at])) ++at;
    if (at == rest.size()) {
        in.setstate(std::ios::failbit | std::ios::eofbit);
        return;
    }
    do target.append(std::string(1, rest[at++]));
    while (at < rest.size() && !isSpace(rest[at]));
    if (at == rest.size())
        in.setstate(std::ios::failbit | std::ios::eofbit);
    else
        in.seekg(static_cast<std::streamoff>(at), std::ios::cur);
}

void modelLine(std::istringstream& in, Model& target) {
    target.assign(std::string());
    std::string rest = in.str().substr(static_cast<size_t>(in.tellg()));
    size_t end = rest.find('\n');
    for (size_t i = 0; i < rest.size() && i < end; ++i) target.append(std::string(1, rest[i]));
    if (end == std::string::npos)
        in.setstate(std::ios::failbit | std::ios::eofbit);
    else
        in.seekg(static_cast<std::streamoff>(end + 1), std::ios::cur);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    apstring pool[4];
    Model models[4];
    while (!input.empty()) {
        int a = input.byte() % 4, b = input.byte() % 4;
        apstring& s = pool[a];
        Model& m = models[a];
        // Self-appends double a string; keep the pool small.
        if (m.text.size() + models[b].text.size() > 50000) {
            s = "";
            m.assign(std::string());
        }
        switch (input.byte() % 14) {
        case 0: { // construct from a text, then copy-construct
            std::string text = input.text(300);
            apstring fresh(text.c_str());
            check(fresh, constructed(text));
            apstring copy(pool[b]);
            check(copy, constructed(models[b].text));
            break;
        }
        case 1:
            s = pool[b];
            m.assign(models[b].text);
            break;
        case 2: {
            std::string text = input.text(300);
            s = text.c_str();
            m.assign(text);
            break;
        }
        case 3: {
            char c = input.letter();
            s = c;
            m.assign(c);
            break;
        }
        case 4: {
            std::string added = models[b].text;
            s += pool[b];
            m.append(added);
            break;
        }
        case 5: {
            char c = input.letter();
            s += c;
            m.append(std::string(1, c));
            break;
        }
        case 6: { // tail of its own buffer
            if (m.text.empty()) break;
            size_t from = input.byte() % m.text.size();
            s = s.c_str() + from;
            m.assign(m.text.substr(from));
            break;
        }
        case 7: {
            int position = input.number(), length = input.number();
            apstring part = s.substr(position, length);
            int from = position < 0 ? 0 : position;
            std::string expected;
            if (from < static_cast<int>(m.text.size()) && length > 0)
                expected = m.text.substr(from, length);
            check(part, constructed(expected));
            break;
        }
        case 8: {
            size_t found = m.text.find(models[b].text);
            if (s.find(pool[b]) != (found == std::string::npos ? -1 : static_cast<int>(found)))
                std::abort();
            char c = input.letter();
            found = m.text.find(c);
            if (s.find(c) != (found == std::string::npos ? -1 : static_cast<int>(found)))
                std::abort();
            break;
        }
        case 9: {
            const std::string &x = m.text, &y = models[b].text;
            if ((s == pool[b]) != (x == y) || (s < pool[b]) != (x < y) ||
                (s <= pool[b]) != (x <= y) || (s > pool[b]) != (x > y) ||
                (s >= pool[b]) != (x >= y) || (s != pool[b]) != (x != y))
                std::abort();
            break;
        }
        case 10: {
            apstring joined = s + pool[b];
            Model expected = constructed(m.text);
            expected.append(models[b].text);
            check(joined, expected);
            char c = input.letter();
            expected = constructed(m.text);
            expected.append(std::string(1, c));
            check(s + c, expected);
            expected = Model{}; // c + s starts from an empty string
            expected.assign(c);
            expected.append(m.text);
            check(c + s, expected);
            break;
        }
        case 11: {
            std::ostringstream out;
            out << s;
            if (out.str() != m.text) std::abort();
            break;
        }
        case 12: { // words, with and without skipping whitespace
            std::string text = input.text(200);
            bool skip = input.byte() & 1;
            std::istringstream in(text), shadow(text);
            if (!skip) in >> std::noskipws;
            for (int i = 0; i < 4 && in && shadow; ++i) {
                in >> s;
                modelWord(shadow, skip, m);
                if (in.fail() != shadow.fail()) std::abort();
                check(s, m);
            }
            break;
        }
        case 13: {
            std::string text = input.text(300);
            std::istringstream in(text), shadow(text);
            for (int i = 0; i < 4 && in && shadow; ++i) {
                getline(in, s);
                modelLine(shadow, m);
                if (in.fail() != shadow.fail()) std::abort();
                check(s, m);
            }
            break;
        }
        }
        for (int i = 0; i < 4; ++i) check(pool[i], models[i]);
    }
    return 0;
}
