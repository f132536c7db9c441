#include "platform/ui/field_chain.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QLineEdit>

namespace tv::ui::chain {

namespace {

// One GUI thread runs every handler, so the chain's state is plain data.
int g_depth = 0;
std::exception_ptr g_pending;

// The result fields, and the texts they are to show when the chain ends.
std::vector<QLineEdit*> g_resultFields;
std::vector<std::pair<QLineEdit*, QString>> g_resultTexts;

bool showsResultOnly(const QLineEdit* field) {
    return std::find(g_resultFields.begin(), g_resultFields.end(), field) != g_resultFields.end();
}

void showResults() {
    // Setting a text runs no handler here, so none can start a new chain.
    const auto texts = std::exchange(g_resultTexts, {});
    for (const auto& [field, text] : texts)
        if (field->text() != text) field->setText(text);
}

} // namespace

Scope::Scope() {
    ++g_depth;
}

Scope::~Scope() {
    if (--g_depth > 0) return;
    // Whatever the outermost run left unraised belongs to no later chain.
    g_pending = nullptr;
    showResults();
}

void showsResultOnly(QLineEdit* field) {
    if (showsResultOnly(static_cast<const QLineEdit*>(field))) return;
    g_resultFields.push_back(field);
    QObject::connect(field, &QObject::destroyed, [field] {
        g_resultFields.erase(std::remove(g_resultFields.begin(), g_resultFields.end(), field),
                             g_resultFields.end());
        g_resultTexts.erase(std::remove_if(g_resultTexts.begin(), g_resultTexts.end(),
                                           [field](const auto& entry) { return entry.first == field; }),
                            g_resultTexts.end());
    });
}

QString text(const QLineEdit* field) {
    for (const auto& [shown, text] : g_resultTexts)
        if (shown == field) return text;
    return field->text();
}

std::exception_ptr takePending() {
    return std::exchange(g_pending, nullptr);
}

void rethrowPending() {
    if (std::exception_ptr error = takePending()) std::rethrow_exception(error);
}

void runHandler(const std::function<void()>& handler) {
    if (g_depth == 0) {
        Scope scope;
        handler();
        rethrowPending();
        return;
    }
    Scope scope;
    try {
        handler();
    } catch (...) {
        // The first error of a chain is the one that stopped it.
        if (!g_pending) g_pending = std::current_exception();
    }
}

void put(QLineEdit* field, const QString& text) {
    if (g_depth > 0 && showsResultOnly(static_cast<const QLineEdit*>(field))) {
        for (auto& [shown, waiting] : g_resultTexts) {
            if (shown != field) continue;
            waiting = text;
            return;
        }
        g_resultTexts.emplace_back(field, text);
        return;
    }
    if (field->text() != text) field->setText(text);
    rethrowPending();
}

} // namespace tv::ui::chain
