#pragma once

// Timing how long a program takes to show its window: with the environment
// variable VORANDEL_QUIT_WHEN_SHOWN set, the program ends as soon as its
// window has been painted for the first time (tools/bench_start.sh sets it
// for the editor and for the bare Qt window it is measured against). Without
// the variable nothing changes.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class QuitWhenShown : public QObject {
  public:
    explicit QuitWhenShown(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Once this paint has been put on the screen; no tearing down,
            // which is no part of starting.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }
};

inline void QuitWhenShownIfAsked(QWidget* window) {
    if (qEnvironmentVariableIsSet("VORANDEL_QUIT_WHEN_SHOWN"))
        new QuitWhenShown(window);
}
