#pragma once

#include <functional>

// The room editor's panel for what a sector does besides its shape: its
// trigger (type, own item, timer, one-shot, activation mask and actions),
// kill Lara, climbable walls (TR2, TR3) and a monkey-swing ceiling (TR3).
// It shows and edits SectorSettings; the host applies them to the document
// (with an undo step) when SettingsEdited comes, and answers
// ItemPickRequested by letting the user click an item, then SetPickedItem.
// Above them, "TriggerWallWarning" says while the chosen sector is a wall,
// where a trigger can never fire.
//
// Children: "TriggerType", "TriggerItem", "TriggerPickItem", "TriggerTimer",
// "TriggerOneShot", "TriggerMask1".."TriggerMask5", "TriggerActions",
// "TriggerAddAction", "TriggerRemoveAction", "ActionKind", "ActionParameter",
// "ActionPickItem", "CameraSeconds", "CameraOnce", "CameraGlide",
// "SectorKills", "ClimbNorth", "ClimbEast", "ClimbSouth", "ClimbWest",
// "MonkeySwing".

#include "../editor/model/sector_functions.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

class TriggerPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TriggerPanel(QWidget* parent = nullptr);

    // Offers the trigger types, actions and sector functions of the game.
    void SetGame(int32_t levelVersion);
    void ShowSettings(const SectorSettings& settings);
    // Names item `index` for the actions that act on an item ("Wilk"); empty
    // for an item the document does not hold. Unset, the actions show the
    // number alone.
    void SetItemNames(std::function<QString(int index)> names) { itemNames_ = std::move(names); }
    SectorSettings Settings() const { return settings_; }
    // The item (or, for a camera action, the camera) the user clicked for
    // the field that asked.
    void SetPickedItem(int item);
    // The field that asked wants a camera, not an item.
    bool PicksCamera();
    // The chosen sector is a wall (see IsWallSector): the warning shows.
    void SetWallSector(bool wall);
    // What each of the ten flip slots swaps in the project ("ActionFlipSlot"
    // offers them for the flip actions, those in use first).
    void SetFlipSlots(const std::array<QString, 10>& texts, uint16_t used);

  signals:
    void SettingsEdited();
    void ItemPickRequested();

  private:
    std::function<QString(int)> itemNames_;
    void BuildTriggerPart();
    void BuildActionPart();
    void BuildSectorPart();
    void Refresh();
    void ShowWallWarning();
    void RefreshActions();
    void TakeTriggerFields();
    void TakeActionFields();
    void TakeSectorFields();
    void Edited();
    TriggerAction* CurrentAction();

    int32_t version_ = 1;
    SectorSettings settings_;
    bool refreshing_ = false;
    bool pickingOwnItem_ = false;
    bool wall_ = false;
    QLabel* wallWarning_;
    QComboBox* type_;
    QSpinBox* item_;
    QPushButton* pickItem_;
    QSpinBox* timer_;
    QCheckBox* oneShot_;
    std::array<QCheckBox*, 5> mask_{};
    QComboBox* flipSlot_ = nullptr;
    QLabel* flipRooms_ = nullptr;
    std::array<QString, 10> flipTexts_;
    uint16_t flipUsed_ = 0;
    void ShowFlipSlot(const TriggerAction* a);
    QListWidget* actions_;
    QPushButton* addAction_;
    QPushButton* removeAction_;
    QComboBox* actionKind_;
    QSpinBox* parameter_;
    QPushButton* pickActionItem_;
    QSpinBox* seconds_;
    QCheckBox* once_;
    QSpinBox* glide_;
    QCheckBox* kills_;
    std::array<QCheckBox*, 4> climb_{};
    QCheckBox* monkey_;
};
