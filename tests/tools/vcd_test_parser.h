/*
 * Splits the dump into whitespace-separated tokens and reads them through one shared index, first
 * the declarations up to $enddefinitions, then the time markers and value changes. The
 * declarations fix the map from identifier code to variable index, and the replay uses it to
 * update a row of current levels. Each new time marker copies that row into the time units before
 * it. The first broken rule ends the parse with an error, so check ok before using the other
 * fields.
 */
#pragma once
// A strict reader of the Value Change Dumps we write: every declaration must be well formed,
// every identifier code declared once, times must rise, and the dump is replayed into one
// level per variable and time unit.
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct ParsedVcd {
    bool ok = false;
    std::string error;
    std::vector<std::string> names;         // in declaration order
    std::vector<std::vector<char>> levels;  // per variable: '0', '1' or 'x' per time unit
    // The last time marker, or 0 without one; after a successful parse each row of levels has
    // exactly this many entries.
    long long endTime = 0;
};

inline ParsedVcd parseVcdStrictly(const std::string& text) {
    ParsedVcd r;
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    std::size_t i = 0;
    // During the declarations i has already moved past the closing $end, so the reported token
    // follows the bad one; during the replay it is the offending token itself.
    auto fail = [&](const std::string& what) {
        r.ok = false;
        r.error = what + " (token " + std::to_string(i) + ")";
        return r;
    };
    std::map<std::string, std::size_t> codes;
    int depth = 0;
    bool scoped = false;
    for (;;) {
        if (i >= tokens.size()) return fail("no $enddefinitions");
        const std::string kw = tokens[i++];
        std::vector<std::string> body;
        while (i < tokens.size() && tokens[i] != "$end") body.push_back(tokens[i++]);
        if (i >= tokens.size()) return fail(kw + " without $end");
        ++i;
        if (kw == "$version" || kw == "$date" || kw == "$comment") continue;
        if (kw == "$timescale") {
            if (body.empty()) return fail("empty $timescale");
        } else if (kw == "$scope") {
            if (body.size() != 2 || body[0] != "module") return fail("bad $scope");
            ++depth;
            scoped = true;
        } else if (kw == "$upscope") {
            if (!body.empty() || --depth < 0) return fail("bad $upscope");
        } else if (kw == "$var") {
            // A name with a space in it splits into two tokens, makes the body five long and is
            // refused here.
            if (body.size() != 4 || body[0] != "wire" || body[1] != "1") return fail("bad $var");
            if (depth != 1) return fail("$var outside the scope");
            // The code maps to the index its name is about to get, so this must run before the
            // push_back below.
            if (!codes.emplace(body[2], r.names.size()).second) return fail("code declared twice: " + body[2]);
            for (const auto& n : r.names)
                if (n == body[3]) return fail("name declared twice: " + body[3]);
            r.names.push_back(body[3]);
        } else if (kw == "$enddefinitions") {
            if (!body.empty() || depth != 0 || !scoped) return fail("bad $enddefinitions");
            break;
        } else {
            return fail("unknown declaration " + kw);
        }
    }
    std::vector<char> current(r.names.size(), 'x');
    r.levels.assign(r.names.size(), {});
    long long time = -1;
    bool inDumpvars = false;
    // Fills the units from the old time up to but not including t: going from #0 to #3 appends
    // units 0, 1 and 2. A change therefore shows from its own time on, and the last unit needs a
    // closing marker.
    auto advanceTo = [&](long long t) {
        for (long long k = time < 0 ? 0 : time; k < t; ++k)
            for (std::size_t v = 0; v < current.size(); ++v) r.levels[v].push_back(current[v]);
        time = t;
    };
    for (; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t[0] == '#') {
            long long next = -1;
            try {
                next = std::stoll(t.substr(1));
            } catch (...) {
                return fail("bad time " + t);
            }
            if (next <= time || next < 0 || inDumpvars) return fail("time not rising: " + t);
            advanceTo(next);
        } else if (t == "$dumpvars") {
            if (time != 0 || inDumpvars) return fail("$dumpvars not at #0");
            inDumpvars = true;
        } else if (t == "$end") {
            if (!inDumpvars) return fail("stray $end");
            inDumpvars = false;
        } else if (t[0] == '0' || t[0] == '1' || t[0] == 'x') {
            if (time < 0) return fail("value before the first time");
            // The first character is the level and the rest is the code, so "1!" sets the variable
            // of code "!" to 1.
            const auto c = codes.find(t.substr(1));
            if (c == codes.end()) return fail("undeclared code in " + t);
            current[c->second] = t[0];
        } else {
            return fail("unexpected " + t);
        }
    }
    if (inDumpvars) return fail("$dumpvars without $end");
    r.endTime = time < 0 ? 0 : time;
    r.ok = true;
    return r;
}
