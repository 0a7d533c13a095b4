#include "displayfile/recordscanner.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace displayfile {

namespace {

#if defined(__SSE2__)

constexpr long kWindow = 32;  // bytes looked at together for a plain record
constexpr long kPlainRecordReach = kWindow + 8;  // the window and the last field's overhang
constexpr int kMaxShortDigits = 8;

// Per byte of the window at p, one bit each: blanks, digits, minus signs.
struct ByteClasses {
    std::uint32_t blank, digit, minus;
};

ByteClasses Classify(const char* p) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const auto bits = [](__m128i a, __m128i b) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(a)) |
               static_cast<std::uint32_t>(_mm_movemask_epi8(b)) << 16;
    };
    const auto equal = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // Signed compares: bytes from 0x80 up are negative and so never digits.
    const auto digit = [](__m128i v) {
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                             _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    };
    return {bits(equal(lo, ' '), equal(hi, ' ')), bits(digit(lo), digit(hi)),
            bits(equal(lo, '-'), equal(hi, '-'))};
}

// The value of the count (1 to 8) digits at s, all eight bytes read at once.
unsigned ShortDigits(const char* s, int count) {
    std::uint64_t v;
    std::memcpy(&v, s, sizeof v);
    v = (v ^ 0x3030303030303030u) << (8 * (kMaxShortDigits - count));  // leading zeros below
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000ff000000ffu) * 0x000f424000000064u +
         ((v >> 16) & 0x000000ff000000ffu) * 0x0000271000000001u) >> 32;
    return static_cast<unsigned>(v);
}

#endif

}  // namespace

const char* RecordScanner::Next(const char* p, const char* end) {
    if (fieldIndex_ == 0 && !inText_ && field_.Idle()) {
        if (const char* recordEnd = ReadPlainRecord(p, end)) return recordEnd;
    }
    for (;;) {
        if (inText_) return ReadText(p, end);
        const char* blank = field_.Next(p, end);
        if (!blank) return nullptr;
        if (const char* recordEnd = EndOfField(blank, field_.Take())) return recordEnd;
        p = inText_ ? blank + 1 : blank;
    }
}

// A record of integer fields only, each of one to eight digits after at most a minus and
// ended by one blank, as the library writes them, lying whole within a window of memory:
// read with the field bounds of the whole window found at once, not byte by byte. Nullptr,
// with nothing read, for any other record; the byte by byte reading takes those.
const char* RecordScanner::ReadPlainRecord(const char* p, const char* end) {
#if defined(__SSE2__)
    if (end - p < kPlainRecordReach) return nullptr;
    const ByteClasses c = Classify(p);
    const int first = *p == ' ' ? 1 : 0;  // the blank that ended the record before
    std::uint32_t blanks = c.blank & ~1u;
    int bounds[2 + kMaxArgs];  // where each field's ending blank stands
    int fields = 0;
    const auto nextBound = [&] {
        if (blanks == 0) return false;
        bounds[fields++] = std::countr_zero(blanks);
        blanks &= blanks - 1;
        return true;
    };
    const auto value = [&](int k) {
        const int from = k == 0 ? first : bounds[k - 1] + 1;
        const bool negative = p[from] == '-';
        const unsigned magnitude =
            ShortDigits(p + from + negative, bounds[k] - from - negative);
        return static_cast<int>(negative ? 0u - magnitude : magnitude);
    };
    if (!nextBound() || !nextBound()) return nullptr;
    // Every byte before the last bound a digit, a blank or a minus; a minus only where a field
    // starts, a digit after it; one to eight digits in each field.
    const auto wellFormed = [&] {
        const std::uint32_t span = ((1u << bounds[fields - 1]) - 1) & ~((1u << first) - 1);
        const std::uint32_t starts = ((c.blank << 1) | (1u << first)) & span;
        if (((c.blank | c.digit | c.minus) & span) != span) return false;
        if ((c.minus & span & ~starts) != 0 || ((c.minus & span) << 1 & ~c.digit) != 0)
            return false;
        for (int k = 0; k < fields; ++k) {
            const int from = k == 0 ? first : bounds[k - 1] + 1;
            const int digits = bounds[k] - from - (p[from] == '-' ? 1 : 0);
            if (digits < 1 || digits > kMaxShortDigits) return false;
        }
        return true;
    };
    if (!wellFormed()) return nullptr;
    const int code = value(0);
    if (HasText(code)) return nullptr;
    const int count = std::clamp(value(1), 0, kMaxArgs);
    for (int i = 0; i < count; ++i)
        if (!nextBound()) return nullptr;
    if (count > 0 && !wellFormed()) return nullptr;
    record_.code = code;
    record_.count = count;
    for (int i = 0; i < count; ++i) record_.args[i] = value(2 + i);
    record_.text.clear();
    return p + bounds[fields - 1];
#else
    (void)p;
    (void)end;
    return nullptr;
#endif
}

// Where the record ends when this field completes it, else nullptr and on to the next field.
const char* RecordScanner::EndOfField(const char* at, int value) {
    const int index = fieldIndex_++;
    if (index == 0) {
        record_.code = value;
        return nullptr;
    }
    if (index == 1) {
        record_.count = std::clamp(value, 0, kMaxArgs);
        // The text counts as one argument; a text record without room for its length has none.
        if (HasText(record_.code) && record_.count > 0) --record_.count;
        record_.text.clear();
    } else {
        record_.args[index - 2] = value;
    }
    if (index - 1 < record_.count) return nullptr;
    fieldIndex_ = 0;
    if (!HasText(record_.code) || record_.count == 0) return at;
    // The text starts right after the blank that ends its length; a negative length is none.
    textLeft_ = std::max(record_.args[record_.count - 1], 0);
    inText_ = textLeft_ > 0;
    return inText_ ? nullptr : at + 1;
}

// Every text byte must arrive; beyond the first kMaxTextLength they are read and dropped.
const char* RecordScanner::ReadText(const char* p, const char* end) {
    const long long n = std::min<long long>(textLeft_, end - p);
    const std::size_t room = kMaxTextLength - record_.text.size();
    const std::size_t kept = std::min<std::size_t>(room, static_cast<std::size_t>(n));
    if (kept > 0) {
        const std::size_t from = record_.text.size();
        record_.text.append(p, kept);
        // A NUL byte would cut the text short wherever it is passed on: a blank instead.
        std::replace(record_.text.begin() + from, record_.text.end(), '\0', ' ');
    }
    textLeft_ -= n;
    p += n;
    if (textLeft_ > 0) return nullptr;
    inText_ = false;
    return p;
}

}  // namespace displayfile
