#include "text_capacity.h"

#include "model/windows1250.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace {

class Windows1250Capacity : public QValidator {
  public:
    Windows1250Capacity(int capacity, QObject* parent) : QValidator(parent), capacity_(capacity) {}

    State validate(QString& input, int&) const override {
        const std::size_t bytes = Utf8ToWindows1250(input.toStdString()).size();
        return bytes <= static_cast<std::size_t>(capacity_) ? Acceptable : Invalid;
    }

  private:
    int capacity_;
};

} // namespace

QString CapacityHint(int capacity) {
    return QStringLiteral("Pole mieści najwyżej %1 znaków").arg(capacity);
}

void LimitToProjectField(QLineEdit* edit, int capacity) {
    // A validator rather than a maximum length: Qt cuts a pasted text to the
    // maximum length silently, while a refused paste leaves the text as it was.
    edit->setValidator(new Windows1250Capacity(capacity, edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, capacity] {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), CapacityHint(capacity),
                           edit);
    });
}
