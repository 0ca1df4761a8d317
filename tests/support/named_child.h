#pragma once
// The tests drive the real widgets by their object names; a name that is missing fails the
// test by name instead of crashing it.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

template <class T>
T* namedChild(const QObject& root, const char* name) {
    T* child = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}
