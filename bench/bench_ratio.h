#pragma once

// The program's figure beside the bare cost of the same work, from one run:
// a slowdown shows as a ratio, whatever the machine. The SQL the program
// issues is recorded as it runs and replayed on the same connection (the same
// attached files, journal, synchronous level and file layer), each distinct
// statement prepared once, so the bare figure follows the program's statements
// when they change.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace tvbench {

// A value bound to a statement parameter: none (NULL), an integer, a real, a
// text or a blob.
struct Blob {
    std::string bytes;
};
using BoundValue = std::variant<std::monostate, sqlite3_int64, double, std::string, Blob>;

struct RecordedStatement {
    std::string sql;                // the text as prepared, with its parameters
    std::vector<BoundValue> values; // by parameter number from 1
};

namespace detail {

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one SQL literal as sqlite3_expanded_sql writes a bound value.
inline bool readLiteral(const char*& e, BoundValue& value) {
    if (std::strncmp(e, "NULL", 4) == 0) {
        e += 4;
        value = std::monostate();
        return true;
    }
    if (*e == '\'') {
        std::string text;
        for (++e; *e; ++e) {
            if (*e == '\'') {
                if (e[1] != '\'') break;
                ++e;
            }
            text += *e;
        }
        if (*e != '\'') return false;
        ++e;
        value = std::move(text);
        return true;
    }
    if ((*e == 'x' || *e == 'X') && e[1] == '\'') {
        Blob blob;
        for (e += 2; hexDigit(e[0]) >= 0 && hexDigit(e[1]) >= 0; e += 2)
            blob.bytes += char(hexDigit(e[0]) * 16 + hexDigit(e[1]));
        if (*e != '\'') return false;
        ++e;
        value = std::move(blob);
        return true;
    }
    const char* start = e;
    bool real = false;
    if (*e == '-' || *e == '+') ++e;
    while ((*e >= '0' && *e <= '9') || *e == '.' || *e == 'e' || *e == 'E' ||
           ((*e == '-' || *e == '+') && (e[-1] == 'e' || e[-1] == 'E'))) {
        real = real || *e == '.' || *e == 'e' || *e == 'E';
        ++e;
    }
    if (e == start) return false;
    const std::string number(start, e);
    if (real)
        value = std::strtod(number.c_str(), nullptr);
    else
        value = sqlite3_int64(std::strtoll(number.c_str(), nullptr, 10));
    return true;
}

// The values bound to a statement, read by walking its text beside its
// expanded text, where every parameter stands replaced by its value.
inline bool boundValues(const char* sql, const char* expanded, std::vector<BoundValue>& values) {
    const char* t = sql;
    const char* e = expanded;
    char quote = 0;
    int highest = 0;
    while (*t) {
        if (!quote && *t == '?') {
            ++t;
            int number = 0;
            if (*t >= '0' && *t <= '9') {
                while (*t >= '0' && *t <= '9')
                    number = number * 10 + (*t++ - '0');
            } else {
                number = highest + 1;
            }
            highest = std::max(highest, number);
            BoundValue value;
            if (!readLiteral(e, value)) return false;
            if (int(values.size()) < number) values.resize(size_t(number));
            values[size_t(number) - 1] = std::move(value);
            continue;
        }
        if (*t != *e) return false;
        if (quote && *t == quote)
            quote = 0;
        else if (!quote && (*t == '\'' || *t == '"'))
            quote = *t;
        ++t;
        ++e;
    }
    return *e == 0;
}

} // namespace detail

// Records every statement the connection runs while it exists.
class StatementRecorder {
public:
    explicit StatementRecorder(sqlite3* db) : m_db(db) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, this);
    }
    ~StatementRecorder() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const std::vector<RecordedStatement>& statements() const { return m_statements; }
    // The first statement whose values could not be read, if any.
    const std::string& unreadable() const { return m_unreadable; }

private:
    static int trace(unsigned, void* context, void* p, void* x) {
        auto* self = static_cast<StatementRecorder*>(context);
        const char* text = static_cast<const char*>(x);
        if (text && std::strncmp(text, "--", 2) == 0) return 0; // a trigger, run by its statement
        auto* statement = static_cast<sqlite3_stmt*>(p);
        RecordedStatement recorded;
        recorded.sql = sqlite3_sql(statement);
        if (sqlite3_bind_parameter_count(statement) > 0) {
            char* expanded = sqlite3_expanded_sql(statement);
            if (!expanded || !detail::boundValues(recorded.sql.c_str(), expanded, recorded.values))
                if (self->m_unreadable.empty()) self->m_unreadable = recorded.sql;
            sqlite3_free(expanded);
        }
        self->m_statements.push_back(std::move(recorded));
        return 0;
    }

    sqlite3* m_db;
    std::vector<RecordedStatement> m_statements;
    std::string m_unreadable;
};

// Runs recorded statements again on a connection, each distinct text prepared
// once and kept.
class Replay {
public:
    explicit Replay(sqlite3* db) : m_db(db) {}
    ~Replay() {
        for (auto& [sql, statement] : m_prepared)
            sqlite3_finalize(statement);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Prepares what is not prepared yet, outside the measured work.
    bool prepare(const std::vector<RecordedStatement>& statements) {
        for (const RecordedStatement& s : statements)
            if (!statementFor(s.sql)) return false;
        return true;
    }

    // Runs them in order, every row of every statement stepped through.
    bool run(const std::vector<RecordedStatement>& statements) {
        for (const RecordedStatement& s : statements) {
            sqlite3_stmt* statement = statementFor(s.sql);
            if (!statement) return false;
            for (size_t i = 0; i < s.values.size(); ++i)
                bind(statement, int(i) + 1, s.values[i]);
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            }
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (rc != SQLITE_DONE) {
                m_error = s.sql + ": " + sqlite3_errmsg(m_db);
                return false;
            }
        }
        return true;
    }

    const std::string& error() const { return m_error; }

private:
    sqlite3_stmt* statementFor(const std::string& sql) {
        auto it = m_prepared.find(sql);
        if (it != m_prepared.end()) return it->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            m_error = sql + ": " + sqlite3_errmsg(m_db);
            sqlite3_finalize(statement);
            return nullptr;
        }
        m_prepared.emplace(sql, statement);
        return statement;
    }

    static void bind(sqlite3_stmt* statement, int position, const BoundValue& value) {
        if (const auto* i = std::get_if<sqlite3_int64>(&value))
            sqlite3_bind_int64(statement, position, *i);
        else if (const auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(statement, position, *d);
        else if (const auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text64(statement, position, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
        else if (const auto* b = std::get_if<Blob>(&value))
            sqlite3_bind_blob64(statement, position, b->bytes.data(), b->bytes.size(), SQLITE_STATIC);
        else
            sqlite3_bind_null(statement, position);
    }

    sqlite3* m_db;
    std::map<std::string, sqlite3_stmt*> m_prepared;
    std::string m_error;
};

// Wall-clock time of one piece of work, in microseconds.
template <typename F> double microseconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The program's times and the bare work's, taken in turns in one run. The
// benchmark's own time is the program's (manual time); the counters give
// both medians and their ratio.
class SideBySide {
public:
    void program(benchmark::State& state, double us) {
        m_program.push_back(us);
        state.SetIterationTime(us * 1e-6);
    }
    void bare(double us) { m_bare.push_back(us); }

    void report(benchmark::State& state) {
        if (m_program.empty() || m_bare.empty()) return;
        const double program = median(m_program);
        const double bare = median(m_bare);
        state.counters["program_us"] = program;
        state.counters["bare_us"] = bare;
        state.counters["ratio"] = bare > 0 ? program / bare : 0;
    }

private:
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    std::vector<double> m_program;
    std::vector<double> m_bare;
};

} // namespace tvbench
