#pragma once

// Helpers for the Qt tests of the editor's windows: a script that answers the
// modal windows a command opens, one step per window in the order they come,
// a program folder with the editor's data files, and mouse events for the
// map picture.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

// The window's child of that type and object name; the test stops when there
// is none.
template <typename T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (!child) {
        qFatal("no child %s", name);
    }
    return child;
}

class ModalScript : public QObject {
  public:
    using Step = std::function<void(QWidget*)>;

    // The newest script answers; an older one waits until it is gone.
    ModalScript() : previous_(active_) {
        active_ = this;
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }
    ~ModalScript() override {
        timer_.stop();
        active_ = previous_;
    }

    ModalScript& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }

    // Common steps.
    static Step Accept() {
        return [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); };
    }
    static Step Reject() {
        return [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); };
    }
    // Records a message box's text, then presses its button of that role.
    Step Message(QMessageBox::StandardButton button = QMessageBox::Ok) {
        return [this, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                unexpected_ << QStringLiteral("expected a message box, got ") + w->objectName();
                qobject_cast<QDialog*>(w)->reject();
                return;
            }
            messages_ << box->text();
            box->button(button)->click();
        };
    }
    static Step ChooseFile(const QString& path) {
        return [path](QWidget* w) {
            // Typed into the name field, as selectFile() leaves a focused
            // field alone.
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        };
    }

    bool Finished() const { return steps_.empty(); }
    const QStringList& Messages() const { return messages_; }
    // Modal windows that came when no step was left (each was closed).
    const QStringList& Unexpected() const { return unexpected_; }

  private:
    void Tick() {
        if (active_ != this) {
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            return;
        }
        if (steps_.empty()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            unexpected_ << w->objectName() + QStringLiteral(": ") + (box ? box->text() : QString());
            if (auto* dialog = qobject_cast<QDialog*>(w)) {
                dialog->reject();
            }
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(w);
    }

    static inline ModalScript* active_ = nullptr;
    ModalScript* previous_;
    QTimer timer_;
    std::deque<Step> steps_;
    QStringList messages_;
    QStringList unexpected_;
};

// A fresh program folder holding copies of the data files that the build put
// beside the test program, so config.cnf and saved projects stay private.
struct ProgramFolder {
    QTemporaryDir dir;

    explicit ProgramFolder(const QStringList& skip = {}) {
        const QDir from(QCoreApplication::applicationDirPath());
        for (const QString& name : {QStringLiteral("paleta.bmp"), QStringLiteral("shapes1.bmp"),
                                   QStringLiteral("shapes2.bmp"), QStringLiteral("floor.dat")}) {
            if (!skip.contains(name)) {
                QFile::copy(from.filePath(name), dir.filePath(name));
            }
        }
    }
    std::string Path() const { return (dir.path() + QLatin1Char('/')).toLocal8Bit().toStdString(); }
    QString File(const QString& name) const { return dir.filePath(name); }
};

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Waits until the application has made the window its active window. After a
// dialog closes, the platform may report the window active while the
// application still holds the closed dialog as its active window until the
// activation event is processed; window shortcuts go by the application's
// view. Events are processed until it holds; the deadline only ends a wait
// that would never succeed.
inline bool WaitUntilActive(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 60000);
}
