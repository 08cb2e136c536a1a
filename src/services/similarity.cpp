#include "similarity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/trim.h"

namespace vandrel {

namespace {

using Index = std::int32_t;
constexpr Index kNone = -1;

// The suffix automaton of one text: every substring of it is a path from the root, and each
// state knows where the strings it stands for end first. Built in time linear in the length;
// the storage is kept between builds, as the parts of one measure reuse it. The root's moves are
// a table; the others sit in one hash table (a state's own list serves only to copy them).
class SuffixAutomaton {
public:
    void build(const unsigned char* text, std::size_t length) {
        m_states.clear();
        m_edges.clear();
        m_states.reserve(2 * length + 1);
        m_edges.reserve(3 * length + 1);
        std::size_t slots = 64;
        while (slots < 4 * length) slots *= 2;
        m_slots.assign(slots, Slot{});
        m_mask = slots - 1;
        m_root.fill(kNone);
        m_states.push_back({0, kNone, kNone, kNone});
        Index last = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned char c = text[i];
            const Index cur = addState(m_states[last].length + 1, static_cast<Index>(i));
            Index p = last;
            for (; p != kNone && next(p, c) == kNone; p = m_states[p].link) addEdge(p, c, cur);
            if (p == kNone) {
                m_states[cur].link = 0;
            } else {
                const Index q = next(p, c);
                if (m_states[p].length + 1 == m_states[q].length) {
                    m_states[cur].link = q;
                } else {
                    const Index clone = addState(m_states[p].length + 1, m_states[q].firstEnd);
                    m_states[clone].link = m_states[q].link;
                    for (Index e = m_states[q].edges; e != kNone; e = m_edges[e].next)
                        addEdge(clone, m_edges[e].c, next(q, m_edges[e].c));
                    for (; p != kNone && next(p, c) == q; p = m_states[p].link) redirect(p, c, clone);
                    m_states[q].link = clone;
                    m_states[cur].link = clone;
                }
            }
            last = cur;
        }
    }

    Index next(Index state, unsigned char c) const {
        if (state == 0) return m_root[c];
        const std::uint64_t key = keyOf(state, c);
        for (std::size_t s = slotOf(key);; s = (s + 1) & m_mask) {
            if (m_slots[s].key == key) return m_slots[s].target;
            if (m_slots[s].key == 0) return kNone;
        }
    }
    Index link(Index state) const { return m_states[state].link; }
    Index length(Index state) const { return m_states[state].length; }
    Index firstEnd(Index state) const { return m_states[state].firstEnd; }

private:
    struct State {
        Index length, link, firstEnd, edges;
    };
    struct Edge {  // one of a state's moves, for copying them; the hash table holds the target
        Index next;
        unsigned char c;
    };
    struct Slot {
        std::uint64_t key = 0;  // 0: free
        Index target = kNone;
    };

    static std::uint64_t keyOf(Index state, unsigned char c) {
        return static_cast<std::uint64_t>(state) << 8 | c;  // never 0: the root has no slots
    }
    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }

    Index addState(Index length, Index firstEnd) {
        m_states.push_back({length, kNone, firstEnd, kNone});
        return static_cast<Index>(m_states.size() - 1);
    }
    // A move that `state` does not have yet.
    void addEdge(Index state, unsigned char c, Index target) {
        if (state == 0) {
            m_root[c] = target;
            return;
        }
        m_edges.push_back({m_states[state].edges, c});
        m_states[state].edges = static_cast<Index>(m_edges.size() - 1);
        const std::uint64_t key = keyOf(state, c);
        std::size_t s = slotOf(key);
        while (m_slots[s].key != 0) s = (s + 1) & m_mask;
        m_slots[s] = {key, target};
    }
    void redirect(Index state, unsigned char c, Index target) {
        if (state == 0) {
            m_root[c] = target;
            return;
        }
        const std::uint64_t key = keyOf(state, c);
        std::size_t s = slotOf(key);
        while (m_slots[s].key != key) s = (s + 1) & m_mask;
        m_slots[s].target = target;
    }

    std::vector<State> m_states;
    std::vector<Edge> m_edges;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::array<Index, 256> m_root{};
};

// One part of the measure: text 1 from b1 to e1, text 2 from b2 to e2 (ends excluded), and a
// length no common run of the part can exceed.
struct Part {
    std::size_t b1, e1, b2, e2, bound;
};

// The search of the measure. Each part's first longest common run is found in time linear in
// the part (a suffix automaton of its text-2 side, walked along its text-1 side). Deep chains of
// parts (a held key, a wrong character at every other place) would still rebuild that per part,
// so a quicker look comes first: a run can be no longer than the one of the part it came from,
// nor than the longest piece of text 1 from that place found anywhere in text 2, and when a run
// of that bound is found early in the part, it is the part's first longest run.
class RunSearch {
public:
    // The storage of a search, kept per thread from one measure to the next.
    struct Storage {
        SuffixAutomaton automaton;
        std::vector<Index> positions, start;
        std::vector<std::size_t> anywhere;
        std::vector<Part> parts;
    };

    RunSearch(std::string_view text1, std::string_view text2, Storage& storage)
        : m_a(reinterpret_cast<const unsigned char*>(text1.data())),
          m_b(reinterpret_cast<const unsigned char*>(text2.data())),
          m_n(text1.size()),
          m_m(text2.size()),
          m_positions(storage.positions),
          m_start(storage.start),
          m_anywhere(storage.anywhere),
          m_parts(storage.parts),
          m_automaton(storage.automaton) {
        indexText2();
        matchAnywhere();
    }

    // Appends every counted run to `runs`.
    void run(std::vector<CommonRun>& runs) {
        m_parts.assign(1, {0, m_n, 0, m_m, std::min(m_n, m_m)});
        while (!m_parts.empty()) {
            const Part part = m_parts.back();
            m_parts.pop_back();
            const CommonRun r = firstLongestRun(part);
            if (r.length == 0) continue;
            runs.push_back(r);
            m_parts.push_back({part.b1, r.pos1, part.b2, r.pos2, r.length - 1});  // an equal run would come first
            m_parts.push_back({r.pos1 + r.length, part.e1, r.pos2 + r.length, part.e2, r.length});
        }
    }

private:
    enum class Look { Found, Shorter, GaveUp };

    // Where each byte occurs in text 2, in order: byte c at m_positions[m_starts[c]..m_starts[c + 1]).
    void indexText2() {
        m_starts.fill(0);
        for (std::size_t j = 0; j < m_m; ++j) ++m_starts[m_b[j] + 1];
        for (std::size_t c = 0; c < 256; ++c) m_starts[c + 1] += m_starts[c];
        m_positions.resize(m_m);
        std::array<Index, 257> fill = m_starts;
        for (std::size_t j = 0; j < m_m; ++j) m_positions[fill[m_b[j]]++] = static_cast<Index>(j);
    }

    // m_anywhere[p]: the length of the longest piece of text 1 from p that text 2 holds somewhere.
    // The longest match ending at each place starts at a place that never moves back, so one pass
    // over the match ends gives, for each start, the farthest end.
    void matchAnywhere() {
        m_anywhere.assign(m_n, 0);
        if (m_n == 0 || m_m == 0) return;
        m_automaton.build(m_b, m_m);
        m_start.resize(m_n);
        Index v = 0, l = 0;
        for (std::size_t i = 0; i < m_n; ++i) {
            step(v, l, m_a[i]);
            m_start[i] = static_cast<Index>(i + 1) - l;
        }
        std::size_t end = 0;  // one past the last place whose match starts at or before p
        for (std::size_t p = 0; p < m_n; ++p) {
            while (end < m_n && static_cast<std::size_t>(m_start[end]) <= p) ++end;
            m_anywhere[p] = end > p ? end - p : 0;
        }
    }

    // One character further along text 1 in the automaton: the longest match ending here.
    void step(Index& v, Index& l, unsigned char c) const {
        for (;;) {
            const Index t = m_automaton.next(v, c);
            if (t != kNone) {
                v = t;
                ++l;
                return;
            }
            if (v == 0) {
                l = 0;
                return;
            }
            v = m_automaton.link(v);
            l = m_automaton.length(v);
        }
    }

    CommonRun firstLongestRun(const Part& part) {
        std::size_t bound = std::min({part.bound, part.e1 - part.b1, part.e2 - part.b2});
        // Two quick looks at most (the first may lower the bound), then the full search.
        CommonRun r{};
        Look look = Look::Shorter;
        for (int tries = 0; tries < 2 && bound > 0 && look == Look::Shorter; ++tries) {
            look = lookFor(part, bound, r, bound);
            if (look == Look::Found) return r;
        }
        return bound == 0 ? CommonRun{} : exactRun(part, bound);
    }

    // The first run of exactly `length` characters in the part, with a limited number of byte
    // comparisons. Found: `r` holds it. Shorter: there is none, and `bound` is lowered.
    Look lookFor(const Part& part, std::size_t length, CommonRun& r, std::size_t& bound) const {
        std::size_t budget = (part.e1 - part.b1) + (part.e2 - part.b2);
        std::size_t below = 0;  // the longest possible run from the places that cannot hold `length`
        bool tried = false;
        for (std::size_t p = part.b1; p < part.e1; ++p) {
            const std::size_t cap = std::min(m_anywhere[p], part.e1 - p);
            if (cap < length) {
                below = std::max(below, cap);
                continue;
            }
            tried = true;
            const unsigned char c = m_a[p];
            const Index* first = m_positions.data() + m_starts[c];
            const Index* last = m_positions.data() + m_starts[c + 1];
            for (const Index* q = std::lower_bound(first, last, static_cast<Index>(part.b2));
                 q != last && static_cast<std::size_t>(*q) + length <= part.e2; ++q) {
                if (budget < length) return Look::GaveUp;
                budget -= length;
                if (std::memcmp(m_a + p, m_b + *q, length) == 0) {
                    r = {p, static_cast<std::size_t>(*q), length};
                    return Look::Found;
                }
            }
        }
        bound = tried ? length - 1 : below;
        return Look::Shorter;
    }

    // The first longest run of the part, no longer than `bound`: the automaton of its text-2
    // side, walked along its text-1 side. The first place in text 1 where a match reaches the
    // longest length is the first start of such a run; the state's first end gives text 2's.
    CommonRun exactRun(const Part& part, std::size_t bound) {
        m_automaton.build(m_b + part.b2, part.e2 - part.b2);
        CommonRun best{};
        Index v = 0, l = 0;
        for (std::size_t i = part.b1; i < part.e1; ++i) {
            step(v, l, m_a[i]);
            const auto length = static_cast<std::size_t>(l);
            if (length > best.length) {
                best = {i + 1 - length, part.b2 + m_automaton.firstEnd(v) + 1 - length, length};
                if (length >= bound) break;
            }
        }
        return best;
    }

    const unsigned char* m_a;
    const unsigned char* m_b;
    std::size_t m_n, m_m;
    std::array<Index, 257> m_starts{};
    std::vector<Index>& m_positions;
    std::vector<Index>& m_start;
    std::vector<std::size_t>& m_anywhere;
    std::vector<Part>& m_parts;
    SuffixAutomaton& m_automaton;
};

// The runs of the whole measure, in storage reused by the thread's next measure.
const std::vector<CommonRun>& runsOf(std::string_view str1, std::string_view str2) {
    thread_local RunSearch::Storage storage;
    thread_local std::vector<CommonRun> runs;
    runs.clear();
    RunSearch(str1, str2, storage).run(runs);
    return runs;
}

}  // namespace

void forEachCommonRun(std::string_view str1, std::string_view str2,
                      const std::function<void(const CommonRun&)>& visit) {
    const std::vector<CommonRun> runs = runsOf(str1, str2);  // a copy: `visit` may measure again
    for (const CommonRun& r : runs) visit(r);
}

std::size_t Similar_Chars(std::string_view str1, std::size_t len1, std::string_view str2, std::size_t len2) {
    std::size_t sum = 0;
    for (const CommonRun& r : runsOf(str1.substr(0, len1), str2.substr(0, len2))) sum += r.length;
    return sum;
}

std::size_t Similar_Text(std::string_view str1, std::string_view str2, double* percent) {
    const std::size_t total = str1.size() + str2.size();
    if (total == 0) {
        if (percent) *percent = 0;
        return 0;
    }
    const std::size_t sim = Similar_Chars(str1, str1.size(), str2, str2.size());
    if (percent) *percent = static_cast<double>(sim) * 2.0 / static_cast<double>(total);
    return sim;
}

namespace {
double percentOf(std::string_view a, std::string_view b) {
    double fraction = 0;
    Similar_Text(a, b, &fraction);
    return fraction * 100.0;
}
}  // namespace

double Similarity_Accuracy(std::string_view passage, std::string_view typed) {
    constexpr std::size_t kHalf = 3999;
    const std::size_t l = trimBlanks(typed).size();
    std::string_view piece = trimBlanks(passage).substr(0, l);
    if (l < kHalf + 1) return percentOf(piece, typed);
    piece = trimTrailingBlanks(piece);
    const double t1 = percentOf(piece.substr(0, kHalf), typed.substr(0, kHalf));
    const std::string_view trimmed = trimBlanks(typed);
    const double t2 = percentOf(piece.size() > kHalf ? piece.substr(kHalf) : std::string_view(),
                                trimmed.size() > kHalf ? trimmed.substr(kHalf) : std::string_view());
    return (t1 + t2) / 2.0;
}

}  // namespace vandrel
