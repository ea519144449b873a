#pragma once

// The list of a build's warnings, one line each, shown when a build from the
// main window ends with any. A double-click on a line that names a room goes
// there (the room becomes current and the room editor opens on the named
// sector). The window stays open beside the map, so the user can go from one
// warning to the next.

#include "model/warning_place.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

// One line of the list and where it points.
struct WarningLine {
    std::string Text;
    WarningPlace Place;
};

class BuildWarningsWindow : public QDialog {
    Q_OBJECT
  public:
    // `goTo` runs for a double-clicked line that names a room.
    BuildWarningsWindow(std::function<void(const WarningPlace&)> goTo, QWidget* parent);

    // Replaces the list with these lines, written to `outputPath`.
    void ShowWarnings(const std::string& outputPath, const std::vector<WarningLine>& lines);

  private:
    void LineActivated(QListWidgetItem* item);

    std::function<void(const WarningPlace&)> goTo_;
    std::vector<WarningLine> lines_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
};
