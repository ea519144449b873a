#pragma once

// The room properties dialog: size, name, flags, default heights, lights and
// textures of a room. Created once and reused, so a new room starts from the
// values of the last room shown or created.

#include "model/editor_state.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QSpinBox;

// The optional first command-line argument presets both lights. Returns the
// value, or nothing with `error` set to the conversion error the user sees.
std::optional<int> ParseLightArgument(const std::string& argument, std::string& error);

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(const std::optional<std::string>& firstArgument = std::nullopt,
                    QWidget* parent = nullptr);

    RoomDialogValues Values() const;
    void SetValues(const RoomDialogValues& values);

    // What the dialog says under its fields whenever the size, heights or
    // flags change: the limits of its game a room of these values would pass
    // once built (empty when it fits).
    void SetLimitCheck(std::function<std::string(const RoomDialogValues&)> check);

    // Empty unless the first command-line argument was not an integer.
    const std::string& ArgumentError() const { return argumentError_; }

  private:
    // The widgets, then the groups they are laid out in.
    void CreateFields();
    QLayout* SizeLayout();
    QLayout* FlagsLayout();
    QLayout* HeightsLayout();
    QLayout* TexturesLayout();
    QLayout* ButtonsLayout();
    void OkClicked();
    void ShowLimits();
    QSpinBox* NewSpin(const char* name, int minimum, int maximum, int step, int value,
                      const QString& hint, bool arrowsOnly = false);
    QCheckBox* NewCheck(const char* name, const QString& caption, const QString& hint);

    QSpinBox* length_;       // SpinEdit4
    QSpinBox* width_;        // SpinEdit5
    QLineEdit* name_;        // MaskEdit3
    QCheckBox* water_;       // CheckBox1
    QCheckBox* windRain_;    // CheckBox3
    QCheckBox* swamp_;       // CheckBox4
    QCheckBox* sky_;         // CheckBox2
    QSpinBox* floor_;        // SpinEdit1
    QSpinBox* ceiling_;      // SpinEdit2
    QSpinBox* itemLight_;    // SpinEdit3
    QSpinBox* roomLight_;    // SpinEdit11
    QSpinBox* textures_[10]; // SpinEdit6..10 floor, SpinEdit12..16 ceiling
    QLabel* limitWarning_;   // LimitWarning
    std::function<std::string(const RoomDialogValues&)> limitCheck_;
    bool settingValues_ = false;
    std::string argumentError_;
};
