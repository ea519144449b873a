/*
 * Builds the room properties dialog and moves its contents in and out as RoomDialogValues. The
 * constructor creates the fields, arranges them in layouts and applies an optional light level
 * given as text. SetValues fills the fields, Values reads them, and OkClicked closes the dialog
 * only when the name fits Windows-1250. When size, heights, water or swamp change, ShowLimits
 * passes the present values to the function from SetLimitCheck and shows its answer in a red
 * label, which informs the user but does not hold back OK.
 */
#include "editor2.h"

#include "dialog_buttons.h"
#include "model/project.h"
#include "model/windows1250.h"
#include "text_capacity.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <charconv>

// Reads the whole argument as a decimal int: "+7" gives 7, while an empty text, "12a" or a number
// too large for int gives nullopt and a message in error. Success empties error. The range of a
// light level is not checked here.
std::optional<int> ParseLightArgument(const std::string& argument, std::string& error) {
    int value = 0;
    const char* first = argument.data();
    const char* last = first + argument.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over first.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, code] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so its success alone is not enough:
    // for "12a" it reads 12 and leaves end at the "a".
    if (argument.empty() || code != std::errc() || end != last) {
        error = "'" + argument + "' is not a valid integer value";
        return std::nullopt;
    }
    error.clear();
    return value;
}

TForm2::TForm2(const std::optional<std::string>& firstArgument, QWidget* parent) : QDialog(parent) {
    setObjectName("TForm2");
    setWindowTitle(QStringLiteral("Właściwości pomieszczenia"));
    // The layout methods only place widgets that exist, so this call has to precede them.
    CreateFields();

    auto* top = new QHBoxLayout;
    top->addLayout(SizeLayout());
    top->addLayout(FlagsLayout());
    auto* middle = new QHBoxLayout;
    middle->addLayout(HeightsLayout());
    middle->addLayout(TexturesLayout());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(limitWarning_);
    layout->addLayout(ButtonsLayout());

    // An argument that does not parse leaves both lights at their starting 16 and its message in
    // argumentError_. A value of 40 ends up as 32 in both.
    if (firstArgument) {
        if (const auto light = ParseLightArgument(*firstArgument, argumentError_)) {
            itemLight_->setValue(*light); // the spin edits limit it to 0..32
            roomLight_->setValue(*light);
        }
    }

    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    // Ties the window to the size its contents need, so it grows and shrinks as the limit warning
    // appears and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm2::CreateFields() {
    length_ = NewSpin("SpinEdit4", 3, 32, 1, 10, QStringLiteral("Długoćś pomieszczenia Z"));
    width_ = NewSpin("SpinEdit5", 3, 32, 1, 10, QStringLiteral("Długość pomieszczenia X"));
    name_ = new QLineEdit(this);
    name_->setObjectName("MaskEdit3");
    name_->setToolTip(QStringLiteral("Opis pomieszczenia"));
    // The capacity is taken from Room::Name itself, so a change of that field's size needs no
    // second change here.
    LimitToProjectField(name_, ProjectFieldCapacity(&Room::Name));
    water_ = NewCheck("CheckBox1", QStringLiteral("Woda"),
                      QStringLiteral("Tworzy pomieszczenie zalane wodą"));
    windRain_ = NewCheck("CheckBox3", QStringLiteral("Wiatr/Deszcz "),
                         QStringLiteral("Tworzy powiewy wiatru TR2 i padający deszczTR3"));
    swamp_ = NewCheck("CheckBox4", QStringLiteral("Bagno"),
                      QStringLiteral("Tworzy pomieszczenie zalane bagnem"));
    sky_ = NewCheck("CheckBox2", QStringLiteral("Niebo"), QStringLiteral("Tworzy horyzont"));
    // Floor and ceiling are changed by stepping, not typing. The starting values lie 139 - 127 =
    // 12 apart, three steps of 4, and stepping keeps both on the same grid until an end of the
    // range cuts a step short, as from 219 to 220.
    floor_ = NewSpin("SpinEdit1", 1, 220, 4, 127, QString(), true);
    ceiling_ = NewSpin("SpinEdit2", 1, 220, 4, 139, QString(), true);
    itemLight_ = NewSpin("SpinEdit3", 0, 32, 1, 16,
                         QStringLiteral("Oświetlenie przedmiotów w pomieszczeniu"));
    roomLight_ = NewSpin("SpinEdit11", 0, 32, 1, 16, QStringLiteral("Oświetlenie podłogi/ścian"));
    // The names skip SpinEdit11, which roomLight_ has, so index 5 is SpinEdit12. TexturesLayout
    // puts indexes 0 to 4 in the floor column and 5 to 9 in the ceiling column, so this order
    // decides which field is which.
    const char* textureNames[10] = {"SpinEdit6",  "SpinEdit7",  "SpinEdit8",  "SpinEdit9",
                                    "SpinEdit10", "SpinEdit12", "SpinEdit13", "SpinEdit14",
                                    "SpinEdit15", "SpinEdit16"};
    for (int i = 0; i < 10; ++i) {
        textures_[i] =
            NewSpin(textureNames[i], 0, 2500, 1, 1, QStringLiteral("Domyślny numer textury"));
    }
    length_->setMaximumWidth(80);
    width_->setMaximumWidth(80);

    // Created before the signals are connected, because ShowLimits writes into it.
    limitWarning_ = new QLabel(this);
    limitWarning_->setObjectName("LimitWarning");
    limitWarning_->setStyleSheet(QStringLiteral("color: #c00000;"));
    limitWarning_->setWordWrap(true);
    limitWarning_->hide();
    // Connected after the starting values are set, so creating the fields triggers no check. A
    // limit check that depends on another field needs that field connected here too, or the
    // warning would go stale.
    for (QSpinBox* spin : {length_, width_, floor_, ceiling_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { ShowLimits(); });
    for (QCheckBox* box : {water_, swamp_})
        connect(box, &QCheckBox::toggled, this, [this] { ShowLimits(); });
}

void TForm2::SetLimitCheck(std::function<std::string(const RoomDialogValues&)> check) {
    limitCheck_ = std::move(check);
    // Run at once, so that the warning fits the values already in the fields. An empty function is
    // allowed and leaves the warning hidden.
    ShowLimits();
}

void TForm2::ShowLimits() {
    // SetValues changes several connected fields in a row, and a check in between would see a
    // mixture of old and new values.
    if (settingValues_)
        return;
    // Values reads the fields as they stand, including a name that OkClicked has not tested yet.
    // An empty answer hides the label.
    const std::string message = limitCheck_ ? limitCheck_(Values()) : std::string();
    limitWarning_->setText(QString::fromStdString(message));
    limitWarning_->setVisible(!message.empty());
}

QLayout* TForm2::SizeLayout() {
    // Made without a parent: the constructor's addLayout takes ownership. The same goes for the
    // grids and the box of FlagsLayout, HeightsLayout and TexturesLayout.
    auto* sizeGrid = new QGridLayout;
    sizeGrid->addWidget(new QLabel(QStringLiteral("Długość"), this), 0, 0);
    sizeGrid->addWidget(length_, 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Szeokość"), this), 1, 0);
    sizeGrid->addWidget(width_, 1, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Nazwa pomieszczenia"), this), 2, 0);
    sizeGrid->addWidget(name_, 2, 1);
    return sizeGrid;
}

QLayout* TForm2::FlagsLayout() {
    auto* flags = new QVBoxLayout;
    for (QCheckBox* box : {water_, windRain_, swamp_, sky_}) {
        flags->addWidget(box, 0, Qt::AlignLeft);
    }
    return flags;
}

QLayout* TForm2::HeightsLayout() {
    auto* heights = new QGridLayout;
    heights->addWidget(new QLabel(QStringLiteral("Domyślna wysokość podłogi"), this), 0, 0);
    heights->addWidget(floor_, 0, 1);
    heights->addWidget(new QLabel(QStringLiteral("Domyślna wysokość sufitu"), this), 1, 0);
    heights->addWidget(ceiling_, 1, 1);
    heights->addWidget(new QLabel(QStringLiteral("Oświetlenie Rodo"), this), 2, 0);
    heights->addWidget(itemLight_, 2, 1);
    heights->addWidget(new QLabel(QStringLiteral("Oświetlenie pomieszczenia"), this), 3, 0);
    heights->addWidget(roomLight_, 3, 1);
    return heights;
}

QLayout* TForm2::TexturesLayout() {
    auto* textureGrid = new QGridLayout;
    textureGrid->addWidget(new QLabel(QStringLiteral("Podłoga"), this), 0, 1);
    textureGrid->addWidget(new QLabel(QStringLiteral("Sufit"), this), 0, 2);
    const QString rows[5] = {QStringLiteral("Textura przodu"), QStringLiteral("Textura tyłu"),
                             QStringLiteral("Textura lewa"), QStringLiteral("Textura prawa"),
                             QStringLiteral("Texura góry/dołu")};
    // Grid row 0 holds the column headings, hence row + 1. Row 2, for example, puts textures_[2]
    // and textures_[7] side by side in grid row 3.
    for (int row = 0; row < 5; ++row) {
        textureGrid->addWidget(new QLabel(rows[row], this), row + 1, 0);
        textureGrid->addWidget(textures_[row], row + 1, 1);
        textureGrid->addWidget(textures_[row + 5], row + 1, 2);
    }
    return textureGrid;
}

QLayout* TForm2::ButtonsLayout() {
    const DialogButtons buttons =
        NewDialogButtons(this, "Button1", QStringLiteral("OK"), "Button2",
                         QStringLiteral("ODWOŁAJ"), [this] { OkClicked(); });
    // Enter then presses OK, which runs OkClicked and its test of the name.
    buttons.Confirm->setDefault(true);
    return buttons.Row;
}

QSpinBox* TForm2::NewSpin(const char* name, int minimum, int maximum, int step, int value,
                          const QString& hint, bool arrowsOnly) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    // The range has to come before the value: a new QSpinBox ends at 99, so the starting 127 and
    // 139 would be cut to that.
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    spin->setToolTip(hint);
    // Only the inner text field becomes read-only, and the arrows still step the value.
    if (arrowsOnly) {
        if (auto* edit = spin->findChild<QLineEdit*>()) {
            edit->setReadOnly(true);
        }
    }
    return spin;
}

QCheckBox* TForm2::NewCheck(const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    return box;
}

RoomDialogValues TForm2::Values() const {
    RoomDialogValues v;
    // toStdString gives UTF-8, and the name is not yet in the project file's encoding.
    v.Name = name_->text().toStdString();
    v.Length = length_->value();
    v.Width = width_->value();
    v.DefaultFloor = floor_->value();
    v.DefaultCeiling = ceiling_->value();
    v.ItemLight = itemLight_->value();
    v.RoomLight = roomLight_->value();
    v.Water = water_->isChecked();
    v.WindRain = windRain_->isChecked();
    v.Swamp = swamp_->isChecked();
    v.Sky = sky_->isChecked();
    for (int i = 0; i < 10; ++i) {
        v.Textures[i] = textures_[i]->value();
    }
    return v;
}

void TForm2::SetValues(const RoomDialogValues& v) {
    // One look at the limits for all the fields, not one for each.
    settingValues_ = true;
    // The spin boxes limit what they are given: a Length of 40 becomes 32, and Values then returns
    // 32, not the number passed in.
    name_->setText(QString::fromStdString(v.Name));
    length_->setValue(v.Length);
    width_->setValue(v.Width);
    floor_->setValue(v.DefaultFloor);
    ceiling_->setValue(v.DefaultCeiling);
    itemLight_->setValue(v.ItemLight);
    roomLight_->setValue(v.RoomLight);
    water_->setChecked(v.Water);
    windRain_->setChecked(v.WindRain);
    swamp_->setChecked(v.Swamp);
    sky_->setChecked(v.Sky);
    for (int i = 0; i < 10; ++i) {
        textures_[i]->setValue(v.Textures[i]);
    }
    // Reset before the call below, since ShowLimits returns at once while the flag is set.
    settingValues_ = false;
    ShowLimits();
}

void TForm2::OkClicked() {
    // The name goes into a Windows-1250 project file: a character it cannot
    // hold is refused here, while the user can still change it.
    const std::string refused = FirstCharacterOutsideWindows1250(name_->text().toStdString());
    // Returning without accept keeps the dialog open with the entries in place, so only the name
    // has to be corrected.
    if (!refused.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(CharacterRefusedMessage(refused)));
        name_->setFocus();
        return;
    }
    // Ends exec with QDialog::Accepted, the result that ShowRoomPropertiesDialog reports as true.
    accept();
}
