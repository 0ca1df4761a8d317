#include "library_editor/tform6.h"

#include "ui_tform6.h"

#include <QCryptographicHash>
#include <QKeyEvent>
#include <QSettings>

#include "platform/canvas.h"
#include "platform/user_settings.h"

namespace {

// Digest of the code the bench has always shipped with; a teacher can set another.
constexpr const char* kDefaultAccessCodeDigest = "7afad794467d05fad119e96757c53c554d377a5310a948ac3f3de56dcd35fe7a";

// The picture: a small two-input element in the schematic's style.
void drawEmblem(Canvas& c, int w, int h) {
    c.setPenMode(PenMode::Copy);
    c.setBrushColor(canvas_colors::kWhite);
    c.setPenColor(canvas_colors::kWhite);
    c.rectangle(0, 0, w, h);
    c.setPenColor(canvas_colors::kBlue);
    c.setPenWidth(1);
    c.rectangle(16, 8, 38, 45);
    c.line(6, 18, 16, 18);
    c.line(6, 36, 16, 36);
    c.line(38, 27, 48, 27);
    c.textOut(22, 12, QStringLiteral("&"));
}

}  // namespace

QString accessCodeDigest(const QString& code) {
    return QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex());
}

TForm6::TForm6(QWidget* parent) : QDialog(parent), ownSettings_(openUserSettings()), settings_(ownSettings_.get()) {
    setUp();
}

TForm6::TForm6(QSettings& settings, QWidget* parent) : QDialog(parent), settings_(&settings) { setUp(); }

TForm6::~TForm6() = default;

void TForm6::setUp() {
    ui_ = std::make_unique<Ui::TForm6>();
    ui_->setupUi(this);
    setFixedSize(size());
    ui_->Image1->setImageSize(53, 53);
    drawEmblem(ui_->Image1->canvas(), 53, 53);
    // The OK button is the only control that takes the keyboard, so every typed character reaches it.
    ui_->Button1->installEventFilter(this);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
}

void TForm6::showEvent(QShowEvent* event) {
    activate();
    QDialog::showEvent(event);
    ui_->Button1->setFocus();
}

void TForm6::activate() { typedCode_.clear(); }

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Button1 && event->type() == QEvent::KeyPress) {
        // Every character counts, control characters included; the key then goes on to the button.
        for (QChar c : static_cast<QKeyEvent*>(event)->text()) Button1KeyPress(c);
    }
    return QDialog::eventFilter(watched, event);
}

QString TForm6::expectedDigest() const {
    return settings_->value(QLatin1String(kAccessCodeDigestKey), QString::fromLatin1(kDefaultAccessCodeDigest))
        .toString()
        .trimmed()
        .toLower();
}

void TForm6::Button1KeyPress(QChar key) {
    if (typedCode_.size() < kAccessCodeMaxLength) typedCode_.append(key);
    if (accessCodeDigest(typedCode_) == expectedDigest()) emit editorUnlocked();
}

void TForm6::Button1Click() { accept(); }
