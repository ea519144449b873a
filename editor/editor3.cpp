#include "editor3.h"

TForm3::TForm3(Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("Form3"));
}

TForm3::~TForm3() = default;
