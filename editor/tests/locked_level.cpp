// A window build whose output level another program holds (an exclusive
// flock, as karvelt takes while it restores into the level) says once that it
// waits, waits until the lock is released, then writes the level.

#include "editor1.h"
#include "gui_test_support.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another process holding an exclusive lock on a file until Release().
class LockHolder {
  public:
    explicit LockHolder(const std::string& path) {
        int locked[2], release[2];
        if (::pipe(locked) != 0 || ::pipe(release) != 0)
            qFatal("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only the test's end of the pipe keeps it open: closing it ends
            // the wait.
            ::close(release[1]);
            ::close(locked[0]);
            char byte = 0;
            const int fd = ::open(path.c_str(), O_RDONLY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(2);
            if (::write(locked[1], "L", 1) != 1 || ::read(release[0], &byte, 1) < 0)
                ::_exit(3);
            ::_exit(0);
        }
        ::close(locked[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 0;
        held_ = ::read(locked[0], &byte, 1) == 1;
        ::close(locked[0]);
    }
    ~LockHolder() { Release(); }

    bool Held() const { return held_; }

    // Ends the holder; true when it held the lock to the end.
    bool Release() {
        if (pid_ <= 0)
            return exitedWell_;
        ::close(release_);
        int status = 0;
        exitedWell_ = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
                      WEXITSTATUS(status) == 0;
        pid_ = -1;
        return exitedWell_;
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
    bool exitedWell_ = false;
};

} // namespace

class LockedLevelTest : public QObject {
    Q_OBJECT

  private slots:
    void aBuildWaitsForTheLevelAnotherProgramHolds() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        {
            ModalScript room;
            room.Then([](QWidget* d) {
                Child<QSpinBox>(d, "SpinEdit4")->setValue(6);
                Child<QSpinBox>(d, "SpinEdit5")->setValue(6);
                Child<QPushButton>(d, "Button1")->click();
            });
            Child<QToolButton>(&w, "SpeedButton1")->click();
            QVERIFY(room.Finished());
        }
        const QString base = folder.File(QStringLiteral("base.tr2"));
        const std::vector<uint8_t> level = LevelFileBytes(MakeValidFixtureLevel(3));
        std::ofstream(base.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(level.data()), std::streamsize(level.size()));
        const QString output = folder.File(QStringLiteral("out.tr2"));
        std::ofstream(output.toStdString()) << "old";

        LockHolder holder(output.toStdString());
        QVERIFY(holder.Held());
        bool releasedWell = false;
        ModalScript build;
        build.Then([&](QWidget* d) {
                 Child<QLineEdit>(d, "Edit3")->setText(base);
                 Child<QLineEdit>(d, "Edit4")->setText(output);
                 Child<QPushButton>(d, "Button3")->click();
             })
            .Then([&](QWidget* box) {
                // The level is still the old one while the build waits.
                QFile old(output);
                QVERIFY(old.open(QIODevice::ReadOnly));
                QCOMPARE(old.readAll(), QByteArray("old"));
                releasedWell = holder.Release();
                build.Message()(box);
            });
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(build.Finished());
        QVERIFY(releasedWell);
        QCOMPARE(build.Messages(),
                 QStringList{QStringLiteral("Inny program używa pliku ") + output +
                             QStringLiteral("; budowa poczeka, aż go zwolni.")});
        QVERIFY2(build.Unexpected().isEmpty(), qPrintable(build.Unexpected().join('|')));
        QFile built(output);
        QVERIFY(built.open(QIODevice::ReadOnly));
        QVERIFY(built.size() > 1000);
        QCOMPARE(built.read(4), QByteArray("\x2D\0\0\0", 4));
    }
};

QTEST_MAIN(LockedLevelTest)
#include "locked_level.moc"
