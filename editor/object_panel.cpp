/*
 * Builds the panel's widgets and keeps its list and fields in step with the selected thing of the
 * open room. A choice in the catalogue sets the kind and type to place; a choice in the list goes
 * through Select, which redraws list and fields and tells the views. Edits in the fields and the
 * buttons go to the methods that change the document, and these come back through Refresh. The
 * list has no data of its own: row n is element n of ThingsOfRoom, so both have to be read from
 * the same state of the document.
 */
#include "object_panel.h"

#include "model/items_document.h"
#include "model/items_triggers.h"
#include "model/object_catalogue.h"
#include "model/project.h"
#include "model/windows1250.h"
#include "object_catalogue_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

QSpinBox* NewField(const char* name, int minimum, int maximum, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    spin->setKeyboardTracking(false); // one step per value typed, not per digit
    return spin;
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog, an auto-default button would be pressed by Enter, which here should only finish
    // typing a value in a field.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ObjectPanel::ObjectPanel(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("ObjectPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    placing_ = new QCheckBox(QStringLiteral("Wstawianie i przesuwanie myszą"), this);
    placing_->setObjectName(QStringLiteral("ObjectPlacing"));
    connect(placing_, &QCheckBox::toggled, this, &ObjectPanel::PlacingToggled);
    placing_->setToolTip(QStringLiteral("W widoku z góry i w 3D. "
                                        "Kliknij sektor: obiekt stanie na środku jego podłogi; "
                                        "z Shift: w klikniętym miejscu; przeciągnij obiekt, "
                                        "aby go przesunąć"));
    layout->addWidget(placing_);

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ObjectKind"));
    kind_->addItems({QStringLiteral("Obiekt"), QStringLiteral("Obiekt statyczny"),
                     QStringLiteral("Światło"), QStringLiteral("Kamera")});
    layout->addWidget(kind_);

    catalogue_ = new ObjectCatalogueWidget(this);
    catalogue_->setObjectName(QStringLiteral("ObjectCatalogue"));
    // Both moveables and sprites are placed as items, so only a static mesh selects index 1.
    // Setting the type's number here lets the user still change it by hand before placing.
    connect(catalogue_, &ObjectCatalogueWidget::TypeChosen, this, [this](ObjectKind kind, int id) {
        kind_->setCurrentIndex(kind == ObjectKind::Static ? 1 : 0);
        type_->setValue(id);
    });
    // The catalogue keeps a few rows in sight; a low window scrolls the panel.
    catalogue_->setMinimumHeight(160);
    layout->addWidget(catalogue_, 2);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Typ do wstawienia"), this));
    type_ = NewField("ObjectType", 0, SHRT_MAX, this);
    typeRow->addWidget(type_);
    layout->addLayout(typeRow);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ObjectList"));
    list_->setToolTip(QStringLiteral("Obiekty, obiekty statyczne, światła i kamery pomieszczenia"));
    // ShowList clears and refills the list, which changes the current row as well; showing_ keeps
    // those changes from being taken for a choice. Without it, Select would call ShowList, which
    // would end up in Select again. Row -1, no row, selects nothing.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_)
            return;
        const std::vector<ThingRef> things = ThingsOfRoom();
        Select(row >= 0 && row < int(things.size()) ? things[row] : ThingRef{});
        emit Edited();
    });
    list_->setMinimumHeight(100);
    layout->addWidget(list_, 1);
    layout->addWidget(BuildFields());
    layout->addWidget(BuildButtons());
}

QWidget* ObjectPanel::BuildFields() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    roomLabel_ = new QLabel(box);
    form->addRow(QStringLiteral("Pomieszczenie"), roomLabel_);
    // The full int range keeps the box from clamping any coordinate that fits in 32 bits, which
    // FieldsEdited would then write back changed.
    x_ = NewField("ObjectX", INT_MIN, INT_MAX, box);
    y_ = NewField("ObjectY", INT_MIN, INT_MAX, box);
    z_ = NewField("ObjectZ", INT_MIN, INT_MAX, box);
    y_->setToolTip(QStringLiteral("Wysokość: mniejsza wartość to wyżej"));
    form->addRow(QStringLiteral("Położenie X (wschód)"), x_);
    form->addRow(QStringLiteral("Wysokość Y"), y_);
    form->addRow(QStringLiteral("Położenie Z (północ)"), z_);
    angle_ = new QDoubleSpinBox(box);
    angle_->setObjectName(QStringLiteral("ObjectAngle"));
    angle_->setRange(0, 359.99);
    angle_->setDecimals(2);
    // Stepping past either end goes round, so one step up from 359.99 continues at 0.
    angle_->setWrapping(true);
    angle_->setKeyboardTracking(false);
    angle_->setToolTip(QStringLiteral("0° patrzy na północ, 90° na wschód"));
    form->addRow(QStringLiteral("Obrót (stopnie)"), angle_);
    // The range spans both readings of a 16-bit value: -1 for the signed ones and up to 65535 for
    // the unsigned ones of static meshes.
    intensity_ = NewField("ObjectIntensity", -1, 0xFFFF, box);
    intensity_->setToolTip(QStringLiteral("-1: oświetlenie od świateł pomieszczenia; "
                                          "0 najjaśniej, 8191 najciemniej"));
    form->addRow(QStringLiteral("Jasność"), intensity_);
    intensity2_ = NewField("ObjectIntensity2", -1, 0xFFFF, box);
    form->addRow(QStringLiteral("Jasność (tryb zmieniony)"), intensity2_);
    fade_ = NewField("ObjectFade", INT_MIN, INT_MAX, box);
    form->addRow(QStringLiteral("Zasięg światła"), fade_);
    fade2_ = NewField("ObjectFade2", INT_MIN, INT_MAX, box);
    form->addRow(QStringLiteral("Zasięg (tryb zmieniony)"), fade2_);
    invisible_ = new QCheckBox(QStringLiteral("Niewidoczny do włączenia wyzwalaczem"), box);
    invisible_->setObjectName(QStringLiteral("ObjectInvisible"));
    form->addRow(invisible_);
    clearBody_ = new QCheckBox(QStringLiteral("Ciało znika po akcji „Usuń ciała”"), box);
    clearBody_->setObjectName(QStringLiteral("ObjectClearBody"));
    form->addRow(clearBody_);
    auto* masks = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        mask_[i] = new QCheckBox(QString::number(i + 1), box);
        mask_[i]->setObjectName(QStringLiteral("ObjectMask%1").arg(i + 1));
        masks->addWidget(mask_[i]);
    }
    auto* maskLabel = new QLabel(QStringLiteral("Aktywny od startu (wszystkie bity)"), box);
    maskLabel->setToolTip(QStringLiteral("Maska aktywacji: obiekt działa, gdy wszystkie pięć "
                                         "bitów jest włączonych"));
    form->addRow(maskLabel, masks);

    // Connected after the ranges are set, so building the form edits nothing. Every field ends in
    // the same FieldsEdited, which writes all the fields of the thing and not just the one
    // changed; the text only names the undo step.
    for (QSpinBox* field : {x_, y_, z_, intensity_, intensity2_, fade_, fade2_})
        connect(field, &QSpinBox::valueChanged, this,
                [this] { FieldsEdited("zmiana obiektu"); });
    connect(angle_, &QDoubleSpinBox::valueChanged, this, [this] { FieldsEdited("obrót obiektu"); });
    for (QCheckBox* box2 :
         {invisible_, clearBody_, mask_[0], mask_[1], mask_[2], mask_[3], mask_[4]})
        connect(box2, &QCheckBox::toggled, this, [this] { FieldsEdited("zmiana flag obiektu"); });
    return box;
}

QWidget* ObjectPanel::BuildButtons() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    QPushButton* left = NewButton("ObjectTurnLeft", QStringLiteral("Obróć o 90° w lewo"), box);
    QPushButton* right = NewButton("ObjectTurnRight", QStringLiteral("Obróć o 90° w prawo"), box);
    QPushButton* copy = NewButton("ObjectCopy", QStringLiteral("Kopiuj"), box);
    QPushButton* remove = NewButton("ObjectDelete", QStringLiteral("Usuń"), box);
    connect(left, &QPushButton::clicked, this, [this] { Turn(false); });
    connect(right, &QPushButton::clicked, this, [this] { Turn(true); });
    connect(copy, &QPushButton::clicked, this, [this] { CopySelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    grid->addWidget(copy, 1, 0);
    grid->addWidget(remove, 1, 1);
    return box;
}

std::shared_ptr<const BaseObjects> ObjectPanel::BaseObjectsShown() const {
    return catalogue_->Objects();
}

void ObjectPanel::Activate(std::shared_ptr<const BaseTextures> textures) {
    // The level has to be shown first, since its version decides how types are named. When the
    // objects carry no version (0), the form of the document picks one: 3 for Tr2, otherwise 1.
    // Refresh comes last because the list already uses levelVersion_.
    catalogue_->ShowBaseLevel(ProjectText(editor_.project.BaseLevelPath), std::move(textures));
    if (const auto objects = catalogue_->Objects(); objects && objects->LevelVersion != 0)
        levelVersion_ = objects->LevelVersion;
    else
        levelVersion_ = editor_.state.Items.Form == ItemsForm::Tr2 ? 3 : 1;
    Refresh();
}

void ObjectPanel::Refresh() {
    const std::vector<ThingRef> things = ThingsOfRoom();
    // Undo, or a move into another room, can take the selected thing out of the open room.
    // Dropping the reference then keeps the later code from indexing a table with a stale number.
    // dragged_ is left alone, so a drag can carry an item on after it has left the room.
    if (std::find(things.begin(), things.end(), selected_) == things.end())
        selected_ = ThingRef{};
    ShowList();
    ShowFields();
}

void ObjectPanel::ShowList() {
    showing_ = true;
    list_->clear();
    const std::vector<ThingRef> things = ThingsOfRoom();
    // Both flag lists are read once for the whole document and indexed by camera and by item
    // number, not by row.
    const std::vector<char> sinks = SinkCameraFlags(editor_.state.Items);
    const std::vector<char> sleeping = SleepingEnemyFlags(editor_.state.Items, levelVersion_);
    for (const ThingRef& ref : things) {
        QString name = NameOf(ref, sinks);
        // The checker warns about it too; here the designer sees it at once.
        if (ref.Kind == ThingKind::Item && sleeping[std::size_t(ref.Index)])
            name += QStringLiteral(" — nie obudzi się: nie wskazuje go żaden wyzwalacz");
        list_->addItem(name);
    }
    const auto at = std::find(things.begin(), things.end(), selected_);
    // Clearing the list lost the current row, so it is found again by the reference; -1 leaves no
    // row current.
    list_->setCurrentRow(at == things.end() ? -1 : int(at - things.begin()));
    showing_ = false;
}

bool ObjectPanel::Placing() const {
    return placing_->isChecked();
}

int16_t ObjectPanel::ChosenType() const {
    // The box is limited to 0..SHRT_MAX, so the cast loses nothing.
    return static_cast<int16_t>(type_->value());
}

ThingKind ObjectPanel::ChosenKind() const {
    // The entries of the box stand in the order of ThingKind: index 0 is Item, 1 Static, 2 Light,
    // 3 Camera. Reordering either one would place the wrong kind.
    return static_cast<ThingKind>(kind_->currentIndex());
}

void ObjectPanel::Select(ThingRef ref) {
    if (ref != dragged_)
        dragged_ = ThingRef{}; // a drag moves only what its press picked
    // Set before the redraw, because ShowList and ShowFields read selected_, and before the
    // signal, so that listeners asking for the selection get the new one.
    selected_ = ref;
    ShowList();
    ShowFields();
    emit SelectionChanged();
}
