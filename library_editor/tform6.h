#pragma once
// The About dialog "О Программе": title, version, a few words about the bench. It is also
// the door to the library editor: the characters typed on its OK button since it was last
// activated are compared with the access code, and a match unlocks the editor's menu item
// (editorUnlocked). Nothing of the unlock is stored.
//
// The code itself is nowhere in the program: the setting holds its SHA-256 digest (hex),
// with a built-in default, and the typed characters are compared by digest.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TForm6;
}

class QSettings;

inline constexpr int kAccessCodeMaxLength = 10;
// Settings key (organisation "Rovelan", application "rovelan", INI format).
inline constexpr const char* kAccessCodeDigestKey = "editorAccessCodeSha256";

// Lower-case hex SHA-256 of the text's UTF-8 bytes.
QString accessCodeDigest(const QString& code);

class TForm6 : public QDialog {
    Q_OBJECT
public:
    // Reads the user's settings file.
    explicit TForm6(QWidget* parent = nullptr);
    // Reads the given settings (tests pass one on a temporary file); it must outlive the dialog.
    explicit TForm6(QSettings& settings, QWidget* parent = nullptr);
    ~TForm6() override;

    const QString& typedCode() const { return typedCode_; }
    // The digest a typed code must have: the setting's, or the built-in default without it.
    QString expectedDigest() const;

signals:
    void editorUnlocked();

public slots:
    void activate();  // FormActivate: empties typedCode
    void Button1KeyPress(QChar key);
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();

    std::unique_ptr<QSettings> ownSettings_;
    QSettings* settings_;
    QString typedCode_;
    std::unique_ptr<Ui::TForm6> ui_;
};
