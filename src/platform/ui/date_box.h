#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

namespace tv::ui {

// A date read whole from the regional short date form: day, month and year
// in the form's order, joined by its separator, with or without leading
// zeros, the year in four digits. A null date for anything else (a day the
// month lacks, letters, the empty text).
QDate readShortDate(const QString& text);
// The short form as the operator is asked for it ("dd.mm.rrrr").
QString shortDateHint();

// A date box: the date in the regional short form, a calendar that drops
// down, the arrows stepping the part at the cursor, and one Tab stop.
//
// What the operator types is plain text until it is taken: on Enter, on
// leaving the box, on the arrows, the wheel or the calendar. A date read
// whole from it becomes the box's date; anything else, or a date outside
// the box's range, is refused with a message and the box shows its date
// again. Escape drops the typing. Entered by the keyboard, the box selects
// its whole text, so that a date typed at once replaces it.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // Whether a change of the date now is the operator's: an input event of
    // the box (a key, the mouse, the wheel, leaving it) or a choice in its
    // calendar is being handled. Code setting the date is not.
    bool operatorChanging() const;
    bool typing() const { return m_typing; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

private:
    void beginTyping();
    void endTyping();
    bool takeTyped();
    void enterOrStep(QKeyEvent* event);
    void showDate();

    bool m_typing = false;
    int m_input = 0;
};

} // namespace tv::ui
