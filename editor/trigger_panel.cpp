/*
 * Edits one sector's trigger, its actions and its other functions through a private copy,
 * settings_. ShowSettings replaces the copy and Refresh loads the widgets from it; a user's change
 * runs the other way, through one of the Take methods into settings_, and ends in SettingsEdited.
 * The refreshing_ flag separates the two directions: while it is set, the Take methods return
 * without writing. The selected row of the action list decides which action the lower fields show
 * and change.
 */
#include "trigger_panel.h"

#include "../level/level_image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Trigger types by their code; the first entry of the box means none.
const char* const TypeNames[] = {"Zwykły (Lara w sektorze)", "Płyta (Lara stoi na podłodze)",
                                 "Przełącznik", "Klucz lub zagadka",
                                 "Podniesienie przedmiotu", "Ciężar (blok, kula)",
                                 "Antypłyta", "Walka (broń w ręku)",
                                 "Atrapa (mosty, klapy)", "Antywyzwalacz"};
// The position is the action's code, and the action box uses the same index, without the extra
// first entry that the type box has.
const char* const ActionNames[] = {"Włącz obiekt",       "Kamera",
                                   "Prąd podwodny",      "Przełącz mapę",
                                   "Mapa alternatywna: włącz", "Mapa alternatywna: wyłącz",
                                   "Patrz na obiekt",    "Koniec poziomu",
                                   "Muzyka",             "Efekt specjalny",
                                   "Sekret",             "Usuń ciała"};

// The shorter list drops entries from the end, so the remaining codes keep their positions in both
// games' boxes.
int TypeCount(int32_t version) {
    return version >= LevelVersionTr2 ? 10 : 9; // antitrigger came with TR2
}
int ActionCount(int32_t version) {
    return version >= LevelVersionTr2 ? 12 : 11; // so did clearing bodies
}

// Decides both whether the list looks up an item's name and whether the pick button is offered.
bool ActionNamesItem(int action) {
    return action == ActionObject || action == ActionLookAt;
}

// A code outside the table is shown by number. A camera action with parameter 3, 5 seconds and the
// once flag reads "Kamera 3 (5 s, raz)".
QString ActionText(const TriggerAction& a, const std::function<QString(int)>& itemNames) {
    const QString name = a.Action >= 0 && a.Action < int(std::size(ActionNames))
                             ? QString::fromUtf8(ActionNames[a.Action])
                             : QStringLiteral("Akcja %1").arg(a.Action);
    // These two are shown without their parameter.
    if (a.Action == ActionEndLevel || a.Action == ActionClearBodies)
        return name;
    QString text = name + QStringLiteral(" %1").arg(a.Parameter);
    if (a.Action == ActionCamera)
        text += QStringLiteral(" (%1 s%2)").arg(a.Seconds).arg(a.Once ? ", raz" : "");
    // "Włącz obiekt 2: Wilk": the object by its name as well.
    if (ActionNamesItem(a.Action) && itemNames) {
        const QString item = itemNames(a.Parameter);
        if (!item.isEmpty())
            text += QStringLiteral(": ") + item;
    }
    return text;
}

QSpinBox* SpinBox(const char* name, int maximum) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(0, maximum);
    return box;
}

QCheckBox* CheckBox(const char* name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

QPushButton* Button(const char* name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

TriggerPanel::TriggerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("TriggerPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wallWarning_ = new QLabel;
    wallWarning_->setObjectName("TriggerWallWarning");
    wallWarning_->setWordWrap(true);
    wallWarning_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    wallWarning_->hide();
    layout->addWidget(wallWarning_);
    BuildTriggerPart();
    BuildActionPart();
    BuildSectorPart();
    // Must come last: it fills the boxes and ends in Refresh, which touches widgets from all three
    // parts. The parts in turn need the layout created above.
    SetGame(LevelVersionTr1);
}

void TriggerPanel::BuildTriggerPart() {
    auto* form = new QFormLayout;
    type_ = new QComboBox;
    type_->setObjectName("TriggerType");
    form->addRow(QStringLiteral("Wyzwalacz:"), type_);
    item_ = SpinBox("TriggerItem", 1023);
    pickItem_ = Button("TriggerPickItem", QStringLiteral("Wskaż obiekt"));
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(item_);
    itemRow->addWidget(pickItem_);
    form->addRow(QStringLiteral("Obiekt wyzwalacza:"), itemRow);
    timer_ = SpinBox("TriggerTimer", 255);
    form->addRow(QStringLiteral("Czas (s):"), timer_);
    oneShot_ = CheckBox("TriggerOneShot", QStringLiteral("Jednorazowy"));
    form->addRow(oneShot_);
    auto* maskRow = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        // The temporary name lives until the call returns, and by then the object name holds its
        // own copy.
        mask_[i] = CheckBox(("TriggerMask" + std::to_string(i + 1)).c_str(), QString::number(i + 1));
        maskRow->addWidget(mask_[i]);
        connect(mask_[i], &QCheckBox::toggled, this, [this] { TakeTriggerFields(); });
    }
    form->addRow(QStringLiteral("Maska aktywacji:"), maskRow);
    static_cast<QVBoxLayout*>(layout())->addLayout(form);

    connect(type_, &QComboBox::currentIndexChanged, this, [this] { TakeTriggerFields(); });
    connect(item_, &QSpinBox::valueChanged, this, [this] { TakeTriggerFields(); });
    connect(timer_, &QSpinBox::valueChanged, this, [this] { TakeTriggerFields(); });
    connect(oneShot_, &QCheckBox::toggled, this, [this] { TakeTriggerFields(); });
    connect(pickItem_, &QPushButton::clicked, this, [this] {
        // Remembers which button asked, since both send the same signal; PicksCamera and
        // SetPickedItem look at it when the answer comes.
        pickingOwnItem_ = true;
        emit ItemPickRequested();
    });
}

void TriggerPanel::BuildActionPart() {
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addWidget(new QLabel(QStringLiteral("Akcje:")));
    actions_ = new QListWidget;
    actions_->setObjectName("TriggerActions");
    box->addWidget(actions_);
    auto* buttons = new QHBoxLayout;
    addAction_ = Button("TriggerAddAction", QStringLiteral("Dodaj akcję"));
    removeAction_ = Button("TriggerRemoveAction", QStringLiteral("Usuń akcję"));
    buttons->addWidget(addAction_);
    buttons->addWidget(removeAction_);
    box->addLayout(buttons);

    auto* form = new QFormLayout;
    actionKind_ = new QComboBox;
    actionKind_->setObjectName("ActionKind");
    form->addRow(QStringLiteral("Akcja:"), actionKind_);
    parameter_ = SpinBox("ActionParameter", 1023);
    pickActionItem_ = Button("ActionPickItem", QStringLiteral("Wskaż obiekt"));
    auto* row = new QHBoxLayout;
    row->addWidget(parameter_);
    row->addWidget(pickActionItem_);
    form->addRow(QStringLiteral("Numer:"), row);
    // Flip actions name a slot: offered with the rooms it swaps.
    flipSlot_ = new QComboBox;
    flipSlot_->setObjectName("ActionFlipSlot");
    form->addRow(QStringLiteral("Przełącznik:"), flipSlot_);
    flipRooms_ = new QLabel;
    flipRooms_->setObjectName("ActionFlipRooms");
    flipRooms_->setWordWrap(true);
    form->addRow(flipRooms_);
    // `activated` comes from the user's choice, not from setCurrentIndex. The slot is read from
    // the entry's data because the entries are not in numeric order. Setting the number then
    // stores it through TakeActionFields.
    connect(flipSlot_, &QComboBox::activated, this, [this](int index) {
        if (!refreshing_ && index >= 0)
            parameter_->setValue(flipSlot_->itemData(index).toInt());
    });
    seconds_ = SpinBox("CameraSeconds", 255);
    form->addRow(QStringLiteral("Kamera, czas (s):"), seconds_);
    once_ = CheckBox("CameraOnce", QStringLiteral("Kamera tylko raz"));
    form->addRow(once_);
    glide_ = SpinBox("CameraGlide", 31);
    form->addRow(QStringLiteral("Kamera, płynność:"), glide_);
    box->addLayout(form);

    // Selecting another action loads its values into the fields below the list.
    connect(actions_, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
    connect(addAction_, &QPushButton::clicked, this, [this] {
        if (!settings_.Trigger)
            return;
        settings_.Trigger->Actions.push_back(TriggerAction{});
        RefreshActions();
        // RefreshActions keeps the previous selection, so the new action is selected afterwards;
        // that loads its fields for editing.
        actions_->setCurrentRow(actions_->count() - 1);
        Edited();
    });
    connect(removeAction_, &QPushButton::clicked, this, [this] {
        const int row = actions_->currentRow();
        if (!settings_.Trigger || row < 0)
            return;
        // RefreshActions then keeps the same row number or falls back to the last row: removing
        // row 2 of rows 0 to 2 selects row 1.
        settings_.Trigger->Actions.erase(settings_.Trigger->Actions.begin() + row);
        RefreshActions();
        Edited();
    });
    for (QSpinBox* spin : {parameter_, seconds_, glide_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { TakeActionFields(); });
    connect(actionKind_, &QComboBox::currentIndexChanged, this, [this] { TakeActionFields(); });
    connect(once_, &QCheckBox::toggled, this, [this] { TakeActionFields(); });
    connect(pickActionItem_, &QPushButton::clicked, this, [this] {
        pickingOwnItem_ = false;
        emit ItemPickRequested();
    });
}

void TriggerPanel::BuildSectorPart() {
    auto* box = static_cast<QVBoxLayout*>(layout());
    kills_ = CheckBox("SectorKills", QStringLiteral("Zabija Larę"));
    box->addWidget(kills_);
    // The order is the bit order in ClimbWalls: north is 1, east 2, south 4 and west 8. Refresh
    // and TakeSectorFields rely on it.
    const std::pair<const char*, const char*> walls[] = {{"ClimbNorth", "północ"},
                                                         {"ClimbEast", "wschód"},
                                                         {"ClimbSouth", "południe"},
                                                         {"ClimbWest", "zachód"}};
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Ściany do wspinaczki:")));
    for (std::size_t i = 0; i < 4; ++i) {
        climb_[i] = CheckBox(walls[i].first, QString::fromUtf8(walls[i].second));
        row->addWidget(climb_[i]);
    }
    box->addLayout(row);
    monkey_ = CheckBox("MonkeySwing", QStringLiteral("Sufit do zwisania (małpi chwyt)"));
    box->addWidget(monkey_);
    box->addStretch();
    for (QCheckBox* check : {kills_, climb_[0], climb_[1], climb_[2], climb_[3], monkey_})
        connect(check, &QCheckBox::toggled, this, [this] { TakeSectorFields(); });
}

void TriggerPanel::SetGame(int32_t levelVersion) {
    version_ = levelVersion;
    // Clearing the type box changes its index to -1. Without the flag, TakeTriggerFields would
    // take that as "no trigger" and discard the trigger in settings_.
    refreshing_ = true;
    type_->clear();
    type_->addItem(QStringLiteral("(brak)"));
    for (int t = 0; t < TypeCount(version_); ++t)
        type_->addItem(QString::fromUtf8(TypeNames[t]));
    actionKind_->clear();
    for (int a = 0; a < ActionCount(version_); ++a)
        actionKind_->addItem(QString::fromUtf8(ActionNames[a]));
    refreshing_ = false;
    for (QCheckBox* check : climb_)
        check->setVisible(version_ >= LevelVersionTr2);
    monkey_->setVisible(version_ >= LevelVersionTr3);
    // Selects the current trigger's and action's entries again in the refilled boxes.
    Refresh();
}

void TriggerPanel::SetWallSector(bool wall) {
    // Kept, not just shown, because Refresh words the warning anew when a trigger is added or
    // removed.
    wall_ = wall;
    ShowWallWarning();
}

// The games never test a trigger where Lara cannot stand: said before one is
// set there, and again while one stands there.
void TriggerPanel::ShowWallWarning() {
    wallWarning_->setVisible(wall_);
    if (!wall_)
        return;
    const QString why = QStringLiteral("Ten sektor jest ścianą: podłoga sięga sufitu, a nie ma w nim "
                                       "portalu ani pomieszczenia pod nim lub nad nim.");
    wallWarning_->setText(settings_.Trigger
                              ? why + QStringLiteral(" Jego wyzwalacz nigdy nie zadziała.")
                              : why + QStringLiteral(" Wyzwalacz ustawiony tutaj nigdy nie zadziała."));
}

// Does not emit SettingsEdited, so the host can call it without starting a new edit. The selected
// row number is carried over to the new sector's actions, as far as they reach.
void TriggerPanel::ShowSettings(const SectorSettings& settings) {
    settings_ = settings;
    RefreshActions();
}

bool TriggerPanel::PicksCamera() {
    // The trigger's own item is not a camera, whatever action happens to be selected.
    const TriggerAction* a = pickingOwnItem_ ? nullptr : CurrentAction();
    return a && a->Action == ActionCamera;
}

// Goes through the spin boxes, so a changed value is stored and reported just as if typed. Picking
// the number already shown reports nothing.
void TriggerPanel::SetPickedItem(int item) {
    if (pickingOwnItem_)
        item_->setValue(item);
    else
        parameter_->setValue(item);
}

// The pointer leads into the Actions vector: adding or removing an action, or replacing settings_,
// makes it invalid. Null means no trigger or no selected row; the size is checked as well because
// the list widget is rebuilt after the vector changes.
TriggerAction* TriggerPanel::CurrentAction() {
    const int row = actions_->currentRow();
    if (!settings_.Trigger || row < 0 || row >= int(settings_.Trigger->Actions.size()))
        return nullptr;
    return &settings_.Trigger->Actions[std::size_t(row)];
}

void TriggerPanel::RefreshActions() {
    refreshing_ = true;
    // Read before clear, which drops the selection. With an empty list the minimum below gives -1,
    // meaning no row.
    const int row = actions_->currentRow();
    actions_->clear();
    if (settings_.Trigger)
        for (const TriggerAction& a : settings_.Trigger->Actions)
            actions_->addItem(ActionText(a, itemNames_));
    actions_->setCurrentRow(std::min(row, actions_->count() - 1));
    refreshing_ = false;
    // Needed even after setCurrentRow, which signals nothing when the row stays the same, for
    // example at -1.
    Refresh();
}

// The fields from settings_, without echoing them back as edits.
void TriggerPanel::Refresh() {
    refreshing_ = true;
    const std::optional<TriggerSetup>& t = settings_.Trigger;
    // Entry 0 means no trigger, so type 0 is at index 1. A code beyond the game's list shows the
    // last entry, while settings_ keeps its value.
    type_->setCurrentIndex(t ? std::min(t->Type + 1, type_->count() - 1) : 0);
    const bool hasItem = t && TriggerHasItem(t->Type);
    item_->setValue(hasItem ? t->Item : 0);
    timer_->setValue(t ? t->Timer : 0);
    oneShot_->setChecked(t && t->OneShot);
    // Bit i belongs to the box labelled i + 1: a mask of 17 ticks boxes 1 and 5.
    for (int i = 0; i < 5; ++i)
        mask_[i]->setChecked(t && (t->Mask >> i) & 1);
    for (QWidget* w : std::initializer_list<QWidget*>{timer_, oneShot_, actions_, addAction_,
                                                      removeAction_})
        w->setEnabled(bool(t));
    for (QCheckBox* check : mask_)
        check->setEnabled(bool(t));
    // For types without an item of their own the field shows 0 and is locked; TakeTriggerFields
    // stores 0 for them too.
    item_->setEnabled(hasItem);
    pickItem_->setEnabled(hasItem);
    const TriggerAction* a = CurrentAction();
    actionKind_->setCurrentIndex(a ? std::min(a->Action, actionKind_->count() - 1) : 0);
    parameter_->setValue(a ? a->Parameter : 0);
    seconds_->setValue(a ? a->Seconds : 0);
    once_->setChecked(a && a->Once);
    glide_->setValue(a ? a->Glide : 0);
    const bool camera = a && a->Action == ActionCamera;
    for (QWidget* w : std::initializer_list<QWidget*>{actionKind_, parameter_})
        w->setEnabled(a != nullptr);
    // A camera action's camera is chosen by a click as well.
    pickActionItem_->setEnabled(a && (ActionNamesItem(a->Action) || camera));
    pickActionItem_->setText(camera ? QStringLiteral("Wskaż kamerę") : QStringLiteral("Wskaż obiekt"));
    for (QWidget* w : std::initializer_list<QWidget*>{seconds_, once_, glide_})
        w->setEnabled(camera);
    ShowFlipSlot(a);
    kills_->setChecked(settings_.Kills);
    for (int i = 0; i < 4; ++i)
        climb_[i]->setChecked((settings_.ClimbWalls >> i) & 1);
    monkey_->setChecked(settings_.MonkeySwing);
    ShowWallWarning();
    refreshing_ = false;
}

void TriggerPanel::TakeTriggerFields() {
    if (refreshing_)
        return;
    // Undoes the shift made by the first entry: index 0 becomes -1, no trigger.
    const int type = type_->currentIndex() - 1;
    if (type < 0) {
        // The actions belong to the trigger and go with it; choosing a type again starts from a
        // new trigger.
        settings_.Trigger.reset();
    } else if (!settings_.Trigger) {
        // A new trigger starts as the usual one: full mask, no timer.
        settings_.Trigger = TriggerSetup{};
        // Only the type is read here. The other widgets still show the state without a trigger,
        // with the mask boxes unticked, and reading them would overwrite the defaults.
        settings_.Trigger->Type = type;
    } else {
        TriggerSetup& t = *settings_.Trigger;
        t.Type = type;
        t.Item = TriggerHasItem(type) ? item_->value() : 0;
        t.Timer = timer_->value();
        t.OneShot = oneShot_->isChecked();
        // Rebuilt from nothing, so unticked boxes clear their bits: boxes 1 and 3 give 1 + 4 = 5.
        t.Mask = 0;
        for (int i = 0; i < 5; ++i)
            t.Mask |= mask_[i]->isChecked() ? 1 << i : 0;
    }
    // Comes after all fields are stored, because it reloads the widgets from settings_. It also
    // updates which fields are enabled and how the wall warning is worded.
    RefreshActions();
    Edited();
}

void TriggerPanel::TakeActionFields() {
    TriggerAction* a = CurrentAction();
    if (refreshing_ || !a)
        return;
    // All five values are stored before RefreshActions reloads the fields. Seconds, once and glide
    // are written for other kinds of action too, although their fields are enabled for a camera
    // alone.
    a->Action = actionKind_->currentIndex();
    // Ending the level stores parameter 0, whatever number the field still shows from the previous
    // kind.
    a->Parameter = a->Action == ActionEndLevel ? 0 : parameter_->value();
    a->Seconds = seconds_->value();
    a->Once = once_->isChecked();
    a->Glide = glide_->value();
    RefreshActions();
    Edited();
}

// No refresh follows, since no other widget's state depends on these boxes.
void TriggerPanel::TakeSectorFields() {
    if (refreshing_)
        return;
    settings_.Kills = kills_->isChecked();
    settings_.ClimbWalls = 0;
    for (int i = 0; i < 4; ++i)
        settings_.ClimbWalls |= climb_[i]->isChecked() ? 1 << i : 0;
    settings_.MonkeySwing = monkey_->isChecked();
    Edited();
}

// Called once settings_ is complete, as a host may read Settings() while handling the signal.
void TriggerPanel::Edited() {
    emit SettingsEdited();
}

// Bit n of `used` stands for slot n. With used = 5 the box lists 0, 2, then 1, 3, 4 and so on, the
// latter marked as unused.
void TriggerPanel::SetFlipSlots(const std::array<QString, 10>& texts, uint16_t used) {
    flipTexts_ = texts;
    flipUsed_ = used;
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    flipSlot_->clear();
    // The slots the project's rooms use first: those are the ones that swap.
    for (bool inUse : {true, false})
        for (int slot = 0; slot < 10; ++slot)
            if (bool(used & (1u << slot)) == inUse)
                flipSlot_->addItem(QString::number(slot) + (inUse ? QString() : QStringLiteral(" (nieużywany)")),
                                   slot);
    // The earlier value is put back, not simply false, so a caller already refreshing stays
    // protected.
    refreshing_ = wasRefreshing;
    ShowFlipSlot(CurrentAction());
}

void TriggerPanel::ShowFlipSlot(const TriggerAction* a) {
    const bool flip = a && (a->Action == ActionFlipMap || a->Action == ActionFlipOn ||
                            a->Action == ActionFlipOff);
    flipSlot_->setEnabled(flip);
    const bool wasRefreshing = refreshing_;
    // Refresh calls this halfway with the flag set and goes on to the sector boxes. If the flag
    // were cleared here, ticking kills_ would run TakeSectorFields and store the previous sector's
    // wall boxes.
    refreshing_ = true;
    // A slot that is not in the box gives -1 from findData, so nothing is selected and the label
    // below states the valid range instead.
    flipSlot_->setCurrentIndex(flip ? flipSlot_->findData(a->Parameter) : -1);
    refreshing_ = wasRefreshing;
    flipRooms_->setText(!flip ? QString()
                        : a->Parameter >= 0 && a->Parameter < 10
                            ? flipTexts_[std::size_t(a->Parameter)]
                            : QStringLiteral("Gra ma przełączniki 0–9."));
}
