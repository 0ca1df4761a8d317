#pragma once
// The library editor with its chooser on a small state, a library file in a temporary
// folder, the error box captured and the chooser and the confirmations answered by a script
// instead of the user.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "library_editor/tform7.h"
#include "library_editor/tform8.h"
#include "model/cp1251.h"
#include "model/element_library.h"
#include "platform/failure_box.h"
#include "platform/image_widget.h"
#include "tests/support/named_child.h"
#include "tests/support/result_assertions.h"
#include "tests/support/typing.h"

// What the user does in the chooser once it has been activated.
using ChooserAction = std::function<void(TForm8&)>;

inline QComboBox* chooserList(TForm8& c) { return c.findChild<QComboBox*>(QStringLiteral("ComboBox1")); }

inline ChooserAction pickPosition(int position) {
    return [position](TForm8& c) {
        chooserList(c)->setCurrentIndex(position);
        c.Button1Click();
    };
}
inline ChooserAction typeName(const QString& text) {
    return [text](TForm8& c) {
        typeChars(chooserList(c)->lineEdit(), text);
        c.Button1Click();
    };
}
inline ChooserAction cancelChooser() {
    return [](TForm8& c) { c.Button2Click(); };
}

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state = std::make_unique<ProjectState>();
        loadLibrary(*state, libraryFile());
        chooser = std::make_unique<TForm8>(*state, transfer);
        editor = std::make_unique<TForm7>(*state, transfer, *chooser);
        editor->setLibraryFile(libraryFile());
        editor->setChooserRunner([this](TForm8& c) {
            ++chooserShown;
            c.activate();  // what showing it does
            if (nextChoice)
                nextChoice(c);
            else
                c.Button2Click();
        });
        // Replacing and deleting are confirmed unless a test answers otherwise.
        editor->setQuestionRunner([this](const QString& q) {
            questions << q;
            return confirm;
        });
        setErrorBoxHandler([this](const QString& m) { errors << m; });
        editor->activate();
    }
    void TearDown() override { setErrorBoxHandler({}); }

    std::filesystem::path libraryFile() const {
        return std::filesystem::path(dir.path().toStdString()) / "elements.lib";
    }

    template <class W>
    W* widget(const char* name) {
        return namedChild<W>(*editor, name);
    }
    QComboBox* list(const char* name) { return widget<QComboBox>(name); }
    QLineEdit* edit(const char* name) { return widget<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return widget<QCheckBox>(name); }
    ImageWidget* preview() { return widget<ImageWidget>("Image1"); }

    // A user's pick from a drop-down list.
    void pick(const char* name, int position) {
        QComboBox* l = list(name);
        l->setCurrentIndex(position);
        emit l->activated(position);
    }
    // The user replaces the field's text by typing.
    void type(const char* name, const QString& text) {
        QLineEdit* e = edit(name);
        e->setText(QString());
        typeChars(e, text);
    }
    void click(const char* name) { check(name)->click(); }

    // Entries appended to the table and written to the file, as if loaded at start-up.
    void addEntries(std::initializer_list<LibraryElement> entries) {
        for (const LibraryElement& e : entries) state->library[static_cast<std::size_t>(state->libraryCount++)] = e;
        ASSERT_TRUE(succeeded(writeLibraryFile(*state, libraryFile())));
    }
    static LibraryElement named(const std::string& nameCp1251, std::uint8_t width = 50) {
        LibraryElement e;
        e.name.assign(nameCp1251);
        e.width = width;
        e.height = 35;
        return e;
    }

    QTemporaryDir dir;
    std::unique_ptr<ProjectState> state;
    DialogTransfer transfer;
    std::unique_ptr<TForm8> chooser;
    std::unique_ptr<TForm7> editor;
    ChooserAction nextChoice;
    int chooserShown = 0;
    QStringList errors;
    QStringList questions;
    bool confirm = true;
};
