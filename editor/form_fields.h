#pragma once

// Small builders for the room editor's fields and labels, shared by its tabs.

#include <QAbstractSpinBox>
#include <QString>

#include <functional>

class QLabel;
class QObject;
class QSlider;
class QSpinBox;
class QWidget;

QSpinBox* NewSpin(QWidget* parent, int number, int minimum, int maximum, int value,
                  const QString& hint = QString());

// What the field shows, read at the moment of use: while its text is cleared
// or half typed, a spin box keeps its last valid value, but the editor acts on
// the text, and text that is not a whole number counts as the minimum.
int TypedValue(const QSpinBox* spin);

// Runs the handler on every change of what the field shows: a new value, and
// also text the user left cleared or half typed, which the spin box itself
// does not report until it becomes a valid value.
void OnTextChange(QSpinBox* spin, QObject* context, const std::function<void()>& handler);

QLabel* NewLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignCenter);

QSlider* NewTrackBar(int number, Qt::Orientation orientation, int maximum, const QString& hint,
                     QWidget* parent);
