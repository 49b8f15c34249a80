/*
 * Turns option text into a tree of OptionItem and reads truth values and numbers back out of it.
 * Text is first cut into words and punctuation, then a recursive-descent parser with one
 * forward-moving cursor builds the items, recursing once per nested group. Names go through the
 * same folding that IsOn applies to values, so lookups and comparisons are exact matches on folded
 * text. Malformed text never raises an error while parsing; number reading reports failure as an
 * empty optional.
 */
#include "platform/scene/Options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdlib>

#include "platform/system/ClassicFormat.h"

namespace navora::platform::scene {
namespace {

enum class TokenKind { Word, Equals, Comma, Open, Close };

// The text is a view into the string given to ParseOptions, so tokens are usable only while that
// string lives; the parser copies what it keeps into the items.
struct Token {
    TokenKind kind;
    std::string_view text;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (c == '=' || c == ',' || c == '(' || c == ')') {
            const TokenKind k = c == '='   ? TokenKind::Equals
                                : c == ',' ? TokenKind::Comma
                                : c == '(' ? TokenKind::Open
                                           : TokenKind::Close;
            out.push_back({k, s.substr(i, 1)});
            ++i;
            continue;
        }
        // A word is any run free of white space and the four punctuation characters, so "a=b"
        // gives three tokens just as "a = b" does. There is no quoting or escaping.
        size_t j = i;
        while (j < s.size() && !IsSpace(s[j]) && s[j] != '=' && s[j] != ',' && s[j] != '(' &&
               s[j] != ')') {
            ++j;
        }
        out.push_back({TokenKind::Word, s.substr(i, j - i)});
        i = j;
    }
    return out;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::vector<OptionItem> ParseTop() {
        std::vector<OptionItem> items;
        while (pos_ < tokens_.size()) {
            if (Is(TokenKind::Close) || Is(TokenKind::Comma)) {
                ++pos_;  // stray separators at the top level
                continue;
            }
            ParseItemInto(items, 0);
        }
        return items;
    }

private:
    // False past the end of the tokens, so callers may look ahead without a bounds check of their
    // own.
    bool Is(TokenKind k, size_t offset = 0) const {
        return pos_ + offset < tokens_.size() && tokens_[pos_ + offset].kind == k;
    }

    // A group starting at an "(" token; consumes through the matching ")" or the end.
    void ParseGroup(OptionItem& owner, int depth) {
        ++pos_;  // "("
        owner.isGroup = true;
        // This bounds the recursion however deeply the text nests. Top-level groups arrive with
        // depth 0, so the 17th nested "(" is the first to be skipped; its item is still marked as
        // a group, with an empty list.
        if (depth >= kMaxOptionDepth) {
            // Too deep: skip to the matching ")" without building structure.
            int open = 1;
            while (pos_ < tokens_.size() && open > 0) {
                if (Is(TokenKind::Open))
                    ++open;
                if (Is(TokenKind::Close))
                    --open;
                ++pos_;
            }
            return;
        }
        while (pos_ < tokens_.size()) {
            if (Is(TokenKind::Close)) {
                ++pos_;
                return;
            }
            // Commas are simply passed over, so "(a,,b)" holds two items and no empty one.
            if (Is(TokenKind::Comma)) {
                ++pos_;
                continue;
            }
            ParseItemInto(owner.list, depth + 1);
        }
    }

    void ParseTrailing(OptionItem& item) {
        // Bare words after a group belong to it unless a word starts the next "name = ...".
        while (Is(TokenKind::Word) && !Is(TokenKind::Equals, 1)) {
            item.trailing.emplace_back(tokens_[pos_].text);
            ++pos_;
        }
    }

    // Both callers loop until the tokens run out, so each call must consume at least one token or
    // they would never end. They step over ")" and "," themselves before calling.
    void ParseItemInto(std::vector<OptionItem>& items, int depth) {
        OptionItem item;
        if (Is(TokenKind::Open)) {
            ParseGroup(item, depth);
            ParseTrailing(item);
            items.push_back(std::move(item));
            return;
        }
        std::string phrase;
        while (Is(TokenKind::Word)) {
            if (!phrase.empty())
                phrase += ' ';
            phrase += tokens_[pos_].text;
            ++pos_;
        }
        if (Is(TokenKind::Equals)) {
            // A stray "=" with no name before it still yields an (unnamed) item.
            ++pos_;
            item.hasValue = true;
            if (Is(TokenKind::Open)) {
                ParseGroup(item, depth);
                ParseTrailing(item);
            } else {
                // In "(R = 0.5 G = 0.2)" the value of R stops at "0.5" because G is followed by
                // "=". The first word is taken regardless: "(a = b = c)" gives a the value "b",
                // and the second "=" then starts an unnamed item with the value "c".
                std::string value;
                for (;;) {
                    while (Is(TokenKind::Word)) {
                        // Inside a group a word followed by "=" starts the next item.
                        if (depth > 0 && !value.empty() && Is(TokenKind::Equals, 1))
                            break;
                        if (!value.empty())
                            value += ' ';
                        value += tokens_[pos_].text;
                        ++pos_;
                    }
                    // At the top level "a = b c = d" is one item whose value is "b c = d".
                    if (depth > 0 || value.empty() || !Is(TokenKind::Equals) ||
                        !Is(TokenKind::Word, 1)) {
                        break;
                    }
                    value += " =";
                    ++pos_;
                }
                item.value = std::move(value);
            }
        } else if (phrase.empty()) {
            // Nothing we can use at this position (cannot happen for words); step over it.
            ++pos_;
            return;
        }
        std::string name = FoldName(phrase);
        // Only a valueless phrase is negated: "no edges" becomes "edges" with the flag set, while
        // "no edges = 1" keeps its full name. A lone "no" is also left as a name.
        if (name.size() > 3 && name.compare(0, 3, "no ") == 0 && !item.hasValue) {
            item.negated = true;
            name.erase(0, 3);
        }
        item.name = std::move(name);
        items.push_back(std::move(item));
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<OptionItem> ParseOptions(std::string_view text) {
    Parser parser(Tokenize(text));
    return parser.ParseTop();
}

std::string FoldName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (char c : text) {
        if (IsSpace(c)) {
            // The space is written only when another character follows, which trims the end;
            // leaving it unset while the output is empty trims the start.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        // Passing a negative char to tolower is undefined, hence the cast for bytes above 127.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsOn(const OptionItem& item) {
    if (item.negated)
        return false;
    // A group counts as on whatever it contains, and so does an empty value, as in "name =".
    if (!item.hasValue || item.isGroup)
        return true;
    const std::string v = FoldName(item.value);
    return !(v == "off" || v == "no" || v == "false" || v == "0");
}

// The comparison is exact, so the name must be given already folded. A negated item matches too,
// so finding one does not mean it is on. The pointer refers into the given vector.
const OptionItem* FindOption(const std::vector<OptionItem>& items, std::string_view name) {
    for (const OptionItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    std::string_view body = text;
    // The sign is taken off by hand because from_chars accepts no leading "+" and the "0x" test
    // below expects the digits to come first.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // from_chars does not understand the prefix, so it is skipped here. Digits that overflow 64
    // bits give nothing, and values above 2^53 may be rounded by the conversion to double.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        unsigned long long v = 0;
        const auto r = std::from_chars(body.data() + 2, body.data() + body.size(), v, 16);
        if (r.ec != std::errc() || r.ptr != body.data() + body.size())
            return std::nullopt;
        const double d = static_cast<double>(v);
        return negative ? -d : d;
    }
    double v = 0.0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    // The whole text must be used up, so "1.5mm" is refused. from_chars also reads "inf" and
    // "nan", which the finite test turns away.
    if (r.ec != std::errc() || r.ptr != body.data() + body.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::vector<double> GroupNumbers(const OptionItem& item) {
    std::vector<double> out;
    for (const OptionItem& child : item.list) {
        // A negated child gets its "no " back before parsing, so "no 5" is skipped instead of
        // being read as 5. Since adjacent words form one name, "(1, 2)" gives two numbers but "(1
        // 2)" gives none.
        if (child.hasValue || child.isGroup)
            continue;
        // Names are folded, which keeps numbers intact (only letters change case).
        if (auto n = ParseNumber(child.negated ? "no " + child.name : child.name))
            out.push_back(*n);
    }
    return out;
}

double ReadBackFixed(double v) {
    if (!std::isfinite(v))
        return v;
    const double scaled = v * 1.0e6;
    // Below this limit the scaled value stays under 10^12, where neighbouring doubles are about
    // 0.0001 apart, well inside the 0.001 margin used below. For example 0.1234567 scales to about
    // 123456.7, rounds to 123457 and returns 0.123457, whereas 0.0000005 lands on a tie and goes
    // through the text.
    if (std::fabs(v) < 1.0e6) {
        const double r = std::nearbyint(scaled);
        // Away from a tie the product's rounding cannot change the nearest multiple, and
        // r / 10^6 (both exact) is the double nearest the six-decimal text, as from_chars
        // reads it. Near a tie the text itself decides.
        if (std::fabs(std::fabs(scaled - r) - 0.5) > 1.0e-3)
            return r / 1.0e6;
    }
    // The largest double takes 309 digits before the point; with sign, point, six decimals and
    // terminator that still fits.
    char buf[400];
    system::FormatClassic(buf, sizeof buf, "%f", v);
    const auto n = ParseNumber(buf);
    return n ? *n : v;
}

}  // namespace navora::platform::scene
