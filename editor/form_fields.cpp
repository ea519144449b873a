/*
 * Builds named fields that their parent widget owns, and reads and watches spin boxes by their
 * text, since a half-typed field's text and value can differ.
 */
#include "form_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

QSpinBox* NewSpin(QWidget* parent, int number, int minimum, int maximum, int value,
                  const QString& hint) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QStringLiteral("SpinEdit%1").arg(number));
    // The range goes first: under a spin box's default range of 0 to 99, a value of 500 would be
    // cut to 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    // Text left cleared or half typed becomes the minimum when the field is
    // left, as it has been read meanwhile (TypedValue).
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    if (!hint.isEmpty())
        spin->setToolTip(hint);
    return spin;
}

int TypedValue(const QSpinBox* spin) {
    bool whole = false;
    // The range is not applied to the text: with a minimum of 5, a typed 3 returns 3, while
    // cleared text returns 5.
    const int typed = spin->cleanText().toInt(&whole);
    return whole ? typed : spin->minimum();
}

void OnTextChange(QSpinBox* spin, QObject* context, const std::function<void()>& handler) {
    QObject::connect(spin, &QSpinBox::textChanged, context,
                     [handler](const QString&) { handler(); });
    // A keystroke that makes a new valid value can reach both connections, so the handler must
    // bear running twice.
    if (auto* text = spin->findChild<QLineEdit*>())
        QObject::connect(text, &QLineEdit::textEdited, context,
                         [handler](const QString&) { handler(); });
}

QLabel* NewLabel(const QString& text, QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    return label;
}
QSlider* NewTrackBar(int number, Qt::Orientation orientation, int maximum, const QString& hint,
                     QWidget* parent) {
    auto* slider = new QSlider(orientation, parent);
    slider->setObjectName(QStringLiteral("TrackBar%1").arg(number));
    slider->setRange(0, maximum);
    slider->setToolTip(hint);
    return slider;
}
