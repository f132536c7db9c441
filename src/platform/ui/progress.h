#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace tv::ui {

// A progress window for long work done step by step on the GUI thread. It
// appears once the work has run for half a second, says what is being done
// and how far it has got, and keeps the program's windows painted between
// steps; while it is up, the other windows take no input.
class ProgressWindow {
public:
    explicit ProgressWindow(const QString& title);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // What is being done and how far (done of total). Returns false once the
    // operator has pressed "Przerwij"; with cancellable false the button is
    // gone for good and the work cannot be stopped any more.
    bool report(const QString& what, qint64 done, qint64 total, bool cancellable = true);
    bool cancelled() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// What a progress window shows, as tests see it.
struct ShownProgress {
    QString title;
    QString what;
    int percent = 0;
    bool visible = false;     // the window is on screen
    bool cancellable = false; // its "Przerwij" button is there
};

// Test seam: the observer hears every report with what the window shows
// after it; returning true presses "Przerwij". The delay is how long the work
// runs before the window appears (half a second unless set).
using ProgressObserver = std::function<bool(const ShownProgress&)>;
void setProgressObserver(ProgressObserver observer);
void setProgressDelay(int milliseconds);

} // namespace tv::ui
