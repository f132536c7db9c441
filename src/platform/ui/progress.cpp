/*
 * Shows progress for a long command in a modal dialog. The dialog is created only once the work
 * has run longer than the delay, and its refreshes are limited to one per kRefreshMs. Each report
 * lets events run, so the other windows paint and the cancel button can be pressed. Input events
 * are withheld until the dialog is visible. A process-wide observer, when set, sees every report
 * and may cancel. The delay is also shared by every window.
 */
#include "platform/ui/progress.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressDialog>

namespace tv::ui {

namespace {

// Empty until setProgressObserver gives one; an empty std::function tests false, so reports then
// skip it.
ProgressObserver& observer() {
    static ProgressObserver o;
    return o;
}

int& shownAfter() {
    static int milliseconds = 500;
    return milliseconds;
}

// How often the window is brought up to date and the other windows painted:
// often enough to look alive, seldom enough to cost nothing.
constexpr int kRefreshMs = 40;
// The bar's resolution. The observer gets steps*100/kSteps as a percentage, so 250 of 1000 steps
// shows as 25.
constexpr int kSteps = 1000;

// Once the work can no longer be stopped, neither Escape nor the title bar
// closes the window.
class Dialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    // Set when the work becomes non-cancellable, and never cleared.
    bool locked = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (locked)
            event->ignore();
        else
            QProgressDialog::closeEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (locked && event->key() == Qt::Key_Escape)
            event->ignore();
        else
            QProgressDialog::keyPressEvent(event);
    }
};

} // namespace

struct ProgressWindow::Impl {
    QString title;
    QElapsedTimer running;
    QElapsedTimer sinceRefresh;
    std::unique_ptr<Dialog> dialog;
    bool cancelled = false;
    bool cancellable = true;
};

ProgressWindow::ProgressWindow(const QString& title) : m(std::make_unique<Impl>()) {
    m->title = title;
    m->running.start();
    m->sinceRefresh.start();
}

ProgressWindow::~ProgressWindow() {
    if (m->dialog) m->dialog->hide();
}

bool ProgressWindow::report(const QString& what, qint64 done, qint64 total, bool cancellable) {
    // The switch to non-cancellable happens once and cannot go back. It drops a cancel asked for
    // earlier, so the work runs on to the end.
    if (!cancellable && m->cancellable) {
        m->cancellable = false;
        m->cancelled = false;
        if (m->dialog) {
            m->dialog->locked = true;
            m->dialog->setCancelButton(nullptr);
        }
    }
    // With an observer set, every report goes through, so it sees each step.
    if (m->sinceRefresh.elapsed() < kRefreshMs && !observer()) return !m->cancelled;
    m->sinceRefresh.restart();
    // Created at the first report past the delay, parented to whatever window is active then.
    if (!m->dialog && m->running.elapsed() >= shownAfter()) {
        m->dialog =
            std::make_unique<Dialog>(QString(), m->cancellable ? QStringLiteral("Przerwij") : QString(), 0,
                                     kSteps, QApplication::activeWindow());
        m->dialog->locked = !m->cancellable;
        m->dialog->setWindowTitle(m->title);
        m->dialog->setWindowModality(Qt::ApplicationModal);
        m->dialog->setAutoClose(false);
        m->dialog->setAutoReset(false);
        m->dialog->setMinimumDuration(0);
        m->dialog->setMinimumWidth(460);
        m->dialog->show();
    }
    // Example: done 3 of total 8 gives 3*1000/8 = 375 steps. A total of 0 or less shows 0, and the
    // clamp keeps overshoot or negative counts within 0 to 1000.
    const int steps = total > 0 ? int(std::clamp<qint64>(done * kSteps / total, 0, kSteps)) : 0;
    if (m->dialog) {
        m->dialog->setLabelText(what);
        m->dialog->setValue(steps);
    }
    // Until the window is up, the operator's clicks wait: nothing may start
    // another command in the middle of this one.
    const bool shown = m->dialog && m->dialog->isVisible();
    QCoreApplication::processEvents(shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Read after the events have run, so a click on Przerwij made during processEvents counts in
    // this same report.
    if (m->cancellable && m->dialog && m->dialog->wasCanceled()) m->cancelled = true;
    if (observer()) {
        const ShownProgress seen{m->title, what, steps * 100 / kSteps, m->dialog && m->dialog->isVisible(),
                                 m->dialog && m->cancellable};
        // An observer asking to stop is obeyed only while the work is still cancellable.
        if (observer()(seen) && m->cancellable) {
            m->cancelled = true;
            if (m->dialog) m->dialog->cancel();
        }
    }
    return !m->cancelled;
}

bool ProgressWindow::cancelled() const {
    return m->cancelled;
}

void setProgressObserver(ProgressObserver o) {
    observer() = std::move(o);
}

void setProgressDelay(int milliseconds) {
    shownAfter() = milliseconds;
}

} // namespace tv::ui
