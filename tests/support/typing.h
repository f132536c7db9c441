#pragma once

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include "platform/textfile.h"

namespace tvtest {

// Types each character as a key press and release carrying its text, as a
// keyboard layout with Polish or other letters delivers them (QTest's own
// keyClicks takes ASCII only).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Every character code page 1250 prints, in the order of its bytes: the ASCII
// punctuation, digits and letters, then the letters with diacritics (Polish
// ones among them) and the other symbols.
inline QString codePage1250Printables() {
    QString out;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const QString c = tv::fromCp1250(QByteArray(1, char(byte)));
        if (c.size() == 1 && c[0].isPrint() && (c[0] != u'?' || byte == '?')) out += c;
    }
    return out;
}

// A character's key as a keyboard reports it to Qt: the key named after the
// character (a letter's capital), with Shift where a US layout needs it.
struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
};
inline KeyStroke keyStrokeOf(QChar ch) {
    const bool shifted = ch.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(ch);
    const int key = ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode());
    return {key, shifted ? Qt::ShiftModifier : Qt::NoModifier};
}

// Presses and releases the key of each character, delivered where the
// keyboard delivers it: the focused widget at that moment (a grid's cell
// editor once the first key has opened it).
inline void typeKeys(const QString& text) {
    for (const QChar ch : text) {
        const KeyStroke stroke = keyStrokeOf(ch);
        QWidget* target = QApplication::focusWidget();
        if (!target) return;
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key(stroke.key), QString(ch), stroke.modifiers);
        if (QWidget* now = QApplication::focusWidget()) target = now;
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key(stroke.key), QString(ch), stroke.modifiers);
    }
}

} // namespace tvtest
