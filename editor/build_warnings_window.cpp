/*
 * Shows the warnings of a build in a modeless list and passes the place of an activated line to a
 * callback. ShowWarnings copies the lines and stores each one's index in its list item;
 * LineActivated reads that index back to find the place in the copy. The list and the copy must
 * therefore be replaced together.
 */
#include "build_warnings_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The item data slot that holds an index into lines_.
constexpr int LineIndexRole = Qt::UserRole;
} // namespace

BuildWarningsWindow::BuildWarningsWindow(std::function<void(const WarningPlace&)> goTo,
                                         QWidget* parent)
    : QDialog(parent), goTo_(std::move(goTo)) {
    setObjectName(QStringLiteral("BuildWarnings"));
    setWindowTitle(QStringLiteral("Ostrzeżenia budowy"));
    setModal(false);
    resize(640, 320);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("WarningsHeading"));
    heading_->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("WarningList"));
    list_->setToolTip(
        QStringLiteral("Kliknij dwukrotnie ostrzeżenie, aby przejść do jego pomieszczenia"));
    // Qt emits itemActivated on the platform's activation gesture, which can be the Enter key as
    // well as a double-click.
    connect(list_, &QListWidget::itemActivated, this, &BuildWarningsWindow::LineActivated);

    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("CloseWarnings"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    // The stretch factor gives the list the spare height when the window grows.
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void BuildWarningsWindow::ShowWarnings(const std::string& outputPath,
                                       const std::vector<WarningLine>& lines) {
    // The window keeps its own copy, since lines are activated long after this call has returned.
    lines_ = lines;
    heading_->setText(QStringLiteral("Poziom zapisany: %1\nLiczba ostrzeżeń: %2")
                          .arg(QString::fromStdString(outputPath))
                          .arg(lines.size()));
    list_->clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Passing list_ as the parent appends the item and makes the list its owner, so clear()
        // above deletes the items of the previous call.
        auto* item = new QListWidgetItem(QString::fromStdString(lines_[i].Text), list_);
        item->setData(LineIndexRole, static_cast<int>(i));
    }
}

void BuildWarningsWindow::LineActivated(QListWidgetItem* item) {
    // A null item becomes -1, which the range check below rejects.
    const int index = item ? item->data(LineIndexRole).toInt() : -1;
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return;
    const WarningPlace& place = lines_[static_cast<std::size_t>(index)].Place;
    // A negative Room means the warning names no room. An empty std::function would throw when
    // called, so goTo_ is tested too.
    if (place.Room >= 0 && goTo_)
        goTo_(place);
}
